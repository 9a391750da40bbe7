/*
 * Turns UTF-8 text into positioned glyph quads for the overlay, and measures text without drawing
 * it. LayoutText looks a request up in a two-generation cache and on a miss runs LayoutUncached,
 * which breaks the text into lines, aligns the block and each line, and emits the quads.
 * MeasureText applies the same line breaking. Both work in one shared scratch buffer that the next
 * call overwrites, so its contents must not be kept. Colour is applied after the cache lookup and
 * does not decide a hit.
 */
#include "TextLayout.h"

#include <bit>
#include <cmath>
#include <string>
#include <unordered_map>

#include "Font.h"

namespace {
// A half-open range of indices into the Scratch arrays, not of bytes in the UTF-8 text.
struct Line {
    size_t begin, end;
    int width;  // px, without trailing spaces
};

// A line may break before or after such a character without a space; nothing about its pixel width
// is implied.
bool IsWide(char32_t c) {
    return c >= 0x2E80;
}

// Scratch buffers: layout runs for every label of every pass, so it reuses its memory.
struct Scratch {
    // cps, adv and glyphs run in parallel: index i is the same character in all three.
    std::vector<char32_t> cps;
    std::vector<int> adv;
    std::vector<const GlyphInfo*> glyphs;  // null for '\n'
    std::vector<Line> lines;
};
Scratch& S() {
    static Scratch s;
    return s;
}

// Takes trailing spaces off a width already summed over [begin, end). With advances of 10, "ab"
// plus two spaces comes in as 40 and leaves as 20.
int TrimmedWidth(const Scratch& s, size_t begin, size_t end, int width) {
    while (end > begin && s.cps[end - 1] == U' ') width -= s.adv[--end];
    return width;
}

/// Splits the decoded text into lines: at '\n', and with wrapping at the last space or CJK
/// boundary before the line would pass `maxWidth`.
void BreakLines(Scratch& s, Font& font, int size, std::string_view text, float maxWidth,
                bool rasterize) {
    s.cps.clear();
    s.adv.clear();
    s.glyphs.clear();
    s.lines.clear();
    // The loop has no increment of its own; DecodeUtf8 moves i past each character.
    for (size_t i = 0; i < text.size();) {
        char32_t c = DecodeUtf8(text, i);
        // Dropping the carriage return makes "\r\n" count as a single line break.
        if (c == U'\r') continue;
        if (c == U'\t') c = U' ';
        const GlyphInfo* g = c == U'\n' ? nullptr : &font.Glyph(c, size, rasterize);
        s.cps.push_back(c);
        s.glyphs.push_back(g);
        s.adv.push_back(g ? g->advance : 0);
    }
    const bool wrap = maxWidth > 0;
    const size_t n = s.cps.size();
    const size_t none = size_t(-1);
    // brkEnd is where the line would end at the latest break candidate and brkResume where the
    // next one would start; they differ by the space that is swallowed. wBrkEnd and wBrkResume are
    // the line's widths at those two points.
    size_t start = 0, brkEnd = none, brkResume = 0;
    int w = 0, wBrkEnd = 0, wBrkResume = 0;
    for (size_t i = 0; i < n; ++i) {
        char32_t c = s.cps[i];
        if (c == U'\n') {
            s.lines.push_back({start, i, TrimmedWidth(s, start, i, w)});
            start = i + 1, w = 0, brkEnd = none;
            continue;
        }
        int a = s.adv[i];
        if (c != U' ' && i > start && (IsWide(c) || IsWide(s.cps[i - 1])))
            brkEnd = i, wBrkEnd = w, brkResume = i, wBrkResume = w;  // may break right here
        // Spaces never trigger a break, so they may hang past the edge, and i > start gives each
        // line at least one character. With advances of 10 and maxWidth 40, "ab cd" overflows at
        // 'd' (40 + 10): the line "ab" is stored with width 20, and the rest goes on from 'c' with
        // w = 40 - 30 = 10.
        if (wrap && i > start && c != U' ' && float(w + a) > maxWidth) {
            if (brkEnd != none) {
                s.lines.push_back({start, brkEnd, TrimmedWidth(s, start, brkEnd, wBrkEnd)});
                w -= wBrkResume;
                start = brkResume;
            } else {  // one word longer than the line: cut it here
                // No trimming is needed: a space would have set a break candidate, so this piece
                // holds none.
                s.lines.push_back({start, i, w});
                start = i, w = 0;
            }
            brkEnd = none;
        }
        // Recorded after the overflow test, so a run of spaces ends up with its last one as the
        // candidate; TrimmedWidth removes the earlier ones from the width.
        if (c == U' ') brkEnd = i, wBrkEnd = w, brkResume = i + 1, wBrkResume = w + a;
        w += a;
    }
    // Runs even for empty text or after a final '\n', so there is at least one line, possibly an
    // empty one.
    s.lines.push_back({start, n, TrimmedWidth(s, start, n, w)});
}

/// Cuts a quad to `clip`, moving its texture coordinates with it; false when nothing is left.
bool ClipQuad(OverlayQuad& q, const Rect& clip) {
    float x0 = std::max(q.rect.x, clip.x), y0 = std::max(q.rect.y, clip.y);
    float x1 = std::min(q.rect.xMax(), clip.xMax()), y1 = std::min(q.rect.yMax(), clip.yMax());
    // Past this test the quad has a positive width and height, so the divisions below cannot be by
    // zero.
    if (x1 <= x0 || y1 <= y0) return false;
    // Texture units per pixel. A quad at x 10, 20 wide, with uv.x 0.2 and uv.width 0.4 has su =
    // 0.02; clipped at x 15 it starts at uv.x 0.3 and keeps a uv.width of 0.3.
    float su = q.uv.width / q.rect.width, sv = q.uv.height / q.rect.height;
    q.uv = Rect(q.uv.x + (x0 - q.rect.x) * su, q.uv.y + (y0 - q.rect.y) * sv, (x1 - x0) * su,
                (y1 - y0) * sv);
    q.rect = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}
}  // namespace

namespace {
// The HUD lays out the same few labels every frame; their glyph quads are kept, keyed by
// everything that decides placement (not the colour). Two generations bound the memory: when
// the current one fills up it becomes the old one, and entries still in use move back.
template <class Text>
struct LayoutKeyOf {
    Text text;
    float x, y, w, h;
    uint64_t font;
    int size, alignment, left, right, top, bottom;
    bool wrap, clip;
};
using LayoutKey = LayoutKeyOf<std::string>;
using LayoutProbe = LayoutKeyOf<std::string_view>;  // looks an entry up without copying the text
// The paddings are left out of the hash but compared in LayoutKeyEqual, so layouts that differ
// only in padding share a bucket and stay distinct. Hashing the text as a string_view gives a
// probe and a stored key the same hash, which lookup without a copy depends on.
struct LayoutKeyHash {
    using is_transparent = void;
    template <class Text>
    size_t operator()(const LayoutKeyOf<Text>& k) const {
        size_t h = std::hash<std::string_view>()(std::string_view(k.text));
        auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
        for (float f : {k.x, k.y, k.w, k.h}) mix(std::bit_cast<uint32_t>(f));
        for (uint64_t v :
             {k.font, uint64_t(k.size), uint64_t(k.alignment), uint64_t(k.wrap), uint64_t(k.clip)})
            mix(v);
        return h;
    }
};
struct LayoutKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const LayoutKeyOf<A>& a, const LayoutKeyOf<B>& b) const {
        return std::string_view(a.text) == std::string_view(b.text) && a.x == b.x && a.y == b.y &&
               a.w == b.w && a.h == b.h && a.font == b.font && a.size == b.size &&
               a.alignment == b.alignment && a.left == b.left && a.right == b.right &&
               a.top == b.top && a.bottom == b.bottom && a.wrap == b.wrap && a.clip == b.clip;
    }
};
using LayoutCache =
    std::unordered_map<LayoutKey, std::vector<OverlayQuad>, LayoutKeyHash, LayoutKeyEqual>;
// Entries per generation, so the two together hold at most 512 layouts.
constexpr size_t kLayoutCacheSize = 256;

void LayoutUncached(std::string_view text, const Rect& rect, const TextParams& p,
                    std::vector<OverlayQuad>& out);
}  // namespace

void LayoutText(std::string_view text, const Rect& rect, const TextParams& p,
                std::vector<OverlayQuad>& out) {
    if (text.empty() || !p.font || p.color.a <= 0.0f) return;
    static LayoutCache current, old;
    const LayoutProbe key{text,           rect.x,
                          rect.y,         rect.width,
                          rect.height,    p.font->serial(),
                          p.size,         int(p.alignment),
                          p.padding.left, p.padding.right,
                          p.padding.top,  p.padding.bottom,
                          p.wordWrap,     p.clip};
    auto it = current.find(key);
    if (it == current.end()) {
        std::vector<OverlayQuad> quads;
        // The old generation is searched before the swap below, which would throw the entry away.
        // Moving the quads out and erasing the entry keeps a layout in one generation only.
        if (auto o = old.find(key); o != old.end()) {
            quads = std::move(o->second);
            old.erase(o);
        } else {
            LayoutUncached(text, rect, p, quads);
        }
        if (current.size() >= kLayoutCacheSize) {
            old = std::move(current);
            // A moved-from map is valid but its contents are unspecified; clearing it makes the
            // new generation start empty.
            current.clear();
        }
        // The text is copied only here, on a miss, because the cached key must outlive the
        // caller's view.
        LayoutKey stored{std::string(text), key.x,      key.y,         key.w,    key.h,
                         key.font,          key.size,   key.alignment, key.left, key.right,
                         key.top,           key.bottom, key.wrap,      key.clip};
        it = current.emplace(std::move(stored), std::move(quads)).first;
    }
    // Each quad is copied, so recolouring leaves the cached one as it was.
    for (OverlayQuad q : it->second) {
        q.color = p.color;
        out.push_back(q);
    }
}

namespace {
void LayoutUncached(std::string_view text, const Rect& rect, const TextParams& p,
                    std::vector<OverlayQuad>& out) {
    Font& font = *p.font;
    Rect inner = p.padding.Remove(rect);
    Scratch& s = S();
    if (!font.valid()) return;  // no font file: nothing can be drawn
    BreakLines(s, font, p.size, text, p.wordWrap ? inner.width : 0.0f, true);

    const int lineH = font.LineHeight(p.size);
    const float blockH = float(lineH * int(s.lines.size()));
    // Relies on TextAnchor being numbered row by row, three columns to a row: 5 gives column 2 and
    // row 1, right-aligned and vertically centred.
    int col = int(p.alignment) % 3, row = int(p.alignment) / 3;
    float top = row == 0   ? inner.y
                : row == 1 ? inner.y + (inner.height - blockH) * 0.5f
                           : inner.yMax() - blockH;
    // Line tops and pen starts are rounded to whole pixels, as centring can yield halves.
    float lineTop = std::round(top);
    for (const Line& line : s.lines) {
        float x = col == 0   ? inner.x
                  : col == 1 ? inner.x + (inner.width - float(line.width)) * 0.5f
                             : inner.xMax() - float(line.width);
        float pen = std::round(x);
        for (size_t k = line.begin; k < line.end; ++k) {
            // Never null here: a line ends before its '\n' and the next starts after it.
            const GlyphInfo& g = *s.glyphs[k];
            if (g.page && g.box.width > 0) {
                OverlayQuad q;
                q.rect = Rect(pen + g.box.x, lineTop + g.box.y, g.box.width, g.box.height);
                q.texture = g.page;
                q.uv = g.uv;
                q.color = p.color;
                // Clips to the full rectangle, not the padded one, so glyphs may reach into the
                // padding.
                if (!p.clip || ClipQuad(q, rect)) out.push_back(q);
            }
            pen += float(s.adv[k]);
        }
        lineTop += float(lineH);
    }
}
}  // namespace

Vector2 MeasureText(std::string_view text, Font& font, int size, float wrapWidth) {
    Scratch& s = S();
    // Only advances and the line count are read afterwards, so no rasterizing is asked for.
    BreakLines(s, font, size, text, wrapWidth, false);
    int w = 0;
    for (const Line& l : s.lines) w = std::max(w, l.width);
    return {float(w), float(font.LineHeight(size) * int(s.lines.size()))};
}
