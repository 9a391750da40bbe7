/*
 * Turns text into line segments and measures how far a point lies from them, so letters can be
 * painted like any other distance field. A table of polylines on a small grid is built on first
 * use and shared by later calls. LayoutText walks the string, scales the polylines to pixels and
 * records a box; TextWidth and LayoutCentred are built on it. SdText takes a finished layout and
 * answers for one point at a time, so one layout serves every pixel of a fill.
 */
#include "StrokeFont.h"

#include <map>

namespace art {
namespace {

struct Glyph {
    float width = 4;                       // grid units
    std::vector<std::vector<Vec2>> lines;  // grid units, y down, cap height 6
};

// Builds one polyline from straight pieces and elliptic arcs.
class Path {
public:
    // Only appends a point, so a Path is one unbroken stroke: there is no pen-up, and a letter
    // with separate strokes, such as A with its bar, needs a second Path.
    Path& M(float x, float y) {
        pts.push_back({x, y});
        return *this;
    }
    Path& L(float x, float y) { return M(x, y); }
    /// Arc of the ellipse (cx, cy, rx, ry) from angle a0 to a1 in degrees (0 = +x, 90 = down).
    Path& A(float cx, float cy, float rx, float ry, float a0, float a1) {
        // One piece per 12 degrees, at least 4: a half circle gets 15 pieces and 16 points. An a1
        // below a0 runs the arc the other way. A straight line joins the arc to the point before
        // it, so in 'S' the upper arc ends and the lower one starts at (2, 3).
        int n = std::max(4, int(std::fabs(a1 - a0) / 12.0f));
        for (int i = 0; i <= n; ++i) {
            float a = (a0 + (a1 - a0) * i / n) * kPi / 180.0f;
            pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        return *this;
    }
    std::vector<Vec2> pts;
};

const std::map<char, Glyph>& Glyphs() {
    // Built once, on the first call, and const from then on, so the returned reference stays
    // valid.
    static const std::map<char, Glyph> glyphs = [] {
        std::map<char, Glyph> g;
        auto add = [&](char c, float w, std::initializer_list<Path> paths) {
            Glyph gl;
            gl.width = w;
            for (const Path& p : paths) gl.lines.push_back(p.pts);
            g[c] = gl;
        };
        add('A', 4.4f, {Path().M(0, 6).L(2.2f, 0).L(4.4f, 6), Path().M(0.8f, 4).L(3.6f, 4)});
        add('B', 4,
            {Path().M(0, 3).L(0, 0).L(2.4f, 0).A(2.4f, 1.5f, 1.5f, 1.5f, -90, 90).L(0, 3),
             Path().M(0, 3).L(2.5f, 3).A(2.5f, 4.5f, 1.5f, 1.5f, -90, 90).L(0, 6).L(0, 3)});
        add('C', 4, {Path().A(2.2f, 3, 2.2f, 3, -45, -315)});
        add('D', 4, {Path().M(0, 0).L(0, 6).L(1.2f, 6).A(1.2f, 3, 2.8f, 3, 90, -90).L(0, 0)});
        add('E', 3.6f, {Path().M(3.6f, 0).L(0, 0).L(0, 6).L(3.6f, 6), Path().M(0, 3).L(3, 3)});
        add('F', 3.6f, {Path().M(3.6f, 0).L(0, 0).L(0, 6), Path().M(0, 3).L(3, 3)});
        add('G', 4.2f,
            {Path().A(2.2f, 3, 2.2f, 3, -45, -360).L(4.4f, 6), Path().M(4.4f, 3).L(2.4f, 3)});
        add('H', 4, {Path().M(0, 0).L(0, 6), Path().M(4, 0).L(4, 6), Path().M(0, 3).L(4, 3)});
        add('I', 1, {Path().M(0.5f, 0).L(0.5f, 6)});
        add('J', 3.6f, {Path().M(3.6f, 0).L(3.6f, 4.2f).A(1.8f, 4.2f, 1.8f, 1.8f, 0, 180)});
        add('K', 4,
            {Path().M(0, 0).L(0, 6), Path().M(4, 0).L(0, 3.8f), Path().M(1.4f, 2.5f).L(4, 6)});
        add('L', 3.4f, {Path().M(0, 0).L(0, 6).L(3.4f, 6)});
        add('M', 5, {Path().M(0, 6).L(0, 0).L(2.5f, 4).L(5, 0).L(5, 6)});
        add('N', 4, {Path().M(0, 6).L(0, 0).L(4, 6).L(4, 0)});
        add('O', 4.6f, {Path().A(2.3f, 3, 2.3f, 3, 0, 360)});
        add('P', 4,
            {Path().M(0, 6).L(0, 0).L(2.4f, 0).A(2.4f, 1.6f, 1.6f, 1.6f, -90, 90).L(0, 3.2f)});
        add('Q', 4.6f, {Path().A(2.3f, 3, 2.3f, 3, 0, 360), Path().M(2.8f, 4.4f).L(4.6f, 6.2f)});
        add('R', 4,
            {Path().M(0, 6).L(0, 0).L(2.4f, 0).A(2.4f, 1.6f, 1.6f, 1.6f, -90, 90).L(0, 3.2f),
             Path().M(2.2f, 3.2f).L(4, 6)});
        add('S', 4, {Path().A(2, 1.5f, 1.9f, 1.5f, -20, -270).A(2, 4.5f, 2, 1.5f, -90, 160)});
        add('T', 4.4f, {Path().M(0, 0).L(4.4f, 0), Path().M(2.2f, 0).L(2.2f, 6)});
        add('U', 4, {Path().M(0, 0).L(0, 4).A(2, 4, 2, 2, 180, 0).L(4, 0)});
        add('V', 4.4f, {Path().M(0, 0).L(2.2f, 6).L(4.4f, 0)});
        add('W', 5.6f, {Path().M(0, 0).L(1.4f, 6).L(2.8f, 1.6f).L(4.2f, 6).L(5.6f, 0)});
        add('X', 4.2f, {Path().M(0, 0).L(4.2f, 6), Path().M(4.2f, 0).L(0, 6)});
        add('Y', 4.4f, {Path().M(0, 0).L(2.2f, 3).L(4.4f, 0), Path().M(2.2f, 3).L(2.2f, 6)});
        add('Z', 4, {Path().M(0, 0).L(4, 0).L(0, 6).L(4, 6)});
        add('0', 4, {Path().A(2, 3, 2, 3, 0, 360)});
        add('1', 2.4f, {Path().M(0, 1.3f).L(1.6f, 0).L(1.6f, 6)});
        add('2', 4, {Path().A(2, 1.9f, 2, 1.9f, -165, 30).L(0, 6).L(4, 6)});
        add('3', 4, {Path().A(2, 1.5f, 1.8f, 1.5f, -160, 90).A(2, 4.5f, 2, 1.5f, -90, 160)});
        add('4', 4, {Path().M(3, 6).L(3, 0).L(0, 4.2f).L(4, 4.2f)});
        add('5', 4, {Path().M(3.8f, 0).L(0.4f, 0).L(0.1f, 2.9f).A(2, 4.1f, 2, 1.9f, -145, 160)});
        add('6', 4, {Path().A(2.2f, 3, 2.2f, 3, -55, -180).A(2, 4.1f, 2, 1.9f, 180, 540)});
        add('7', 4, {Path().M(0, 0).L(4, 0).L(1.5f, 6)});
        add('8', 4, {Path().A(2, 1.5f, 1.7f, 1.5f, 0, 360), Path().A(2, 4.5f, 2, 1.5f, 0, 360)});
        add('9', 4, {Path().A(2, 1.9f, 2, 1.9f, 0, 360), Path().M(4, 1.9f).L(3.6f, 4.4f).L(2, 6)});
        // The dot is two equal points, which LayoutText turns into one zero-length segment.
        add('!', 1, {Path().M(0.5f, 0).L(0.5f, 4), Path().M(0.5f, 5.9f).L(0.5f, 5.9f)});
        add('.', 1, {Path().M(0.5f, 5.9f).L(0.5f, 5.9f)});
        add(':', 1, {Path().M(0.5f, 1.8f).L(0.5f, 1.8f), Path().M(0.5f, 5.9f).L(0.5f, 5.9f)});
        add('-', 3, {Path().M(0.3f, 3.2f).L(2.7f, 3.2f)});
        add('+', 4, {Path().M(0, 3.2f).L(4, 3.2f), Path().M(2, 1.2f).L(2, 5.2f)});
        add('/', 3.4f, {Path().M(3.4f, 0).L(0, 6)});
        // At y 6.8 this lies below the cap height of 6, so it falls outside the bounds LayoutText
        // reports.
        add('_', 4, {Path().M(0, 6.8f).L(4, 6.8f)});
        // No strokes, only an advance. LayoutText falls back to this entry through at(), which
        // throws if it is absent.
        add(' ', 1.6f, {});
        return g;
    }();
    return glyphs;
}

char Upper(char c) {
    // Handles ASCII only; each byte of a multi-byte character passes through unchanged and is
    // looked up by itself.
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace

TextLayout LayoutText(const std::string& text, Vec2 origin, float capHeight, float tracking) {
    const auto& g = Glyphs();
    // Pixels per grid unit: a cap height of 12 gives 2.
    float unit = capHeight / 6.0f;
    TextLayout out;
    out.bounds = {origin.x, origin.y, origin.x, origin.y + capHeight};
    float x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = g.find(Upper(text[i]));
        const Glyph& gl = it != g.end() ? it->second : g.at(' ');
        for (const auto& line : gl.lines) {
            // Joins each point to the next, so n points give n - 1 segments. Testing k + 1 <
            // size() rather than k < size() - 1 keeps an empty line from wrapping to a huge count.
            for (size_t k = 0; k + 1 < line.size() || (line.size() == 1 && k == 0); ++k) {
                Vec2 a = line[k], b = line.size() > 1 ? line[k + 1] : line[k];
                out.segments.push_back(
                    {origin + Vec2{x + a.x, a.y} * unit, origin + Vec2{x + b.x, b.y} * unit});
                if (line.size() == 1) break;
            }
        }
        x += gl.width;
        // The gap goes between glyphs, not after the last. At the default tracking it is 1.7
        // units, so "HI" measures 4 + 1.7 + 1 = 6.7 units, or 13.4 px at cap height 12.
        if (i + 1 < text.size()) x += 1.0f + tracking * 2;
    }
    out.bounds.x1 = origin.x + x * unit;
    return out;
}

float TextWidth(const std::string& text, float capHeight, float tracking) {
    TextLayout t = LayoutText(text, {0, 0}, capHeight, tracking);
    return t.bounds.x1 - t.bounds.x0;
}

TextLayout LayoutCentred(const std::string& text, Vec2 centre, float capHeight, float tracking) {
    // Centres the sum of the advances and the cap height, not the painted pixels, so a trailing
    // space shifts the visible text left.
    float w = TextWidth(text, capHeight, tracking);
    return LayoutText(text, {centre.x - w * 0.5f, centre.y - capHeight * 0.5f}, capHeight,
                      tracking);
}

float SdText(const TextLayout& t, Vec2 p, float halfWidth) {
    // Empty text keeps this huge distance, so no point counts as near a stroke. The minimum over
    // all segments is the union of the strokes.
    float d = 1e9f;
    for (const auto& s : t.segments) d = std::min(d, SdSegment(p, s.first, s.second, halfWidth));
    return d;
}

}  // namespace art
