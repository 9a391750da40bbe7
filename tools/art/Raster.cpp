/*
 * Holds the drawing core: a float canvas, its filters, signed distance shapes, gradients and
 * layered noise. Canvas colours carry straight alpha, so the steps that average pixels multiply
 * colour by alpha first and divide it out at the end; otherwise the colour of invisible pixels
 * would bleed into edges. The Sd functions return a distance that is negative inside the shape,
 * which lets Union and Intersect combine them. Paint code blends the results into a canvas, and
 * ToRGBA8 turns it into bytes at the end.
 */
#include "Raster.h"

namespace art {

Color Hsv(float h, float s, float v, float a) {
    // Hue counts in turns and wraps, so -0.25 becomes 0.75.
    h = h - std::floor(h);
    float f = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 and give 6 here; the remainder sends it back
    // to sector 0, red.
    int i = int(f) % 6;
    float t = f - std::floor(f);
    float p = v * (1 - s), q = v * (1 - s * t), u = v * (1 - s * (1 - t));
    switch (i) {
        case 0:
            return {v, u, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, u, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {u, p, v, a};
        default:
            return {v, p, q, a};
    }
}

// ---------------------------------------------------------------------------------------------
// Canvas

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), px_(size_t(width) * height, fill) {}

// Source-over blending for straight alpha. White at alpha 0.5 over black at alpha 0.5 gives oa =
// 0.5 + 0.25 = 0.75 and a colour of 0.5 / 0.75, about 0.67.
void Canvas::Blend(int x, int y, Color c, float coverage) {
    Color& d = At(x, y);
    float sa = c.a * coverage;
    if (sa <= 0) return;
    float oa = sa + d.a * (1 - sa);
    if (oa <= 1e-6f) {
        d = {0, 0, 0, 0};
        return;
    }
    float kd = d.a * (1 - sa);
    d.r = (c.r * sa + d.r * kd) / oa;
    d.g = (c.g * sa + d.g * kd) / oa;
    d.b = (c.b * sa + d.b * kd) / oa;
    d.a = oa;
}

// Places the top left of src at (ox, oy), which may be negative; pixels that land outside this
// canvas are skipped before Blend is called.
void Canvas::Composite(const Canvas& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.Height(); ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.Width(); ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= width_) continue;
            Blend(tx, ty, src.At(x, y), opacity);
        }
    }
}

Color Canvas::Sample(float x, float y, bool wrapX) const {
    // Pixel centres lie at half coordinates: x 0.5 hits pixel 0 exactly, while x 1.0 mixes pixels
    // 0 and 1 equally.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto px = [&](int ix, int iy) -> Color {
        // The second remainder handles negative indices, as -1 % 256 is -1 in C++ and has to
        // become 255. Rows are clamped in either case.
        if (wrapX)
            ix = ((ix % width_) + width_) % width_;
        else
            ix = std::clamp(ix, 0, width_ - 1);
        iy = std::clamp(iy, 0, height_ - 1);
        Color c = At(ix, iy);
        return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};  // premultiplied for filtering
    };
    Color a = Mix(px(x0, y0), px(x0 + 1, y0), fx);
    Color b = Mix(px(x0, y0 + 1), px(x0 + 1, y0 + 1), fx);
    Color c = Mix(a, b, fy);
    if (c.a <= 1e-6f) return {0, 0, 0, 0};
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

Canvas Canvas::Resized(int w, int h) const {
    Canvas out(w, h);
    float sx = float(width_) / w, sy = float(height_) / h;
    // Interpolation serves only when neither axis shrinks; if one does, both go through the
    // averaging below.
    if (sx <= 1 && sy <= 1) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.At(x, y) = Sample((x + 0.5f) * sx, (y + 0.5f) * sy);
        return out;
    }
    // Shrinking: average every source pixel that falls in the destination pixel.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Going from 256 to 100 pixels, sx is 2.56 and x 1 covers source columns 2 to 4; the
            // next box starts at 5, so none is skipped or counted twice. The max keeps at least
            // one column when this axis grows.
            int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
            int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
            Color acc{0, 0, 0, 0};
            for (int yy = y0; yy < std::min(y1, height_); ++yy)
                for (int xx = x0; xx < std::min(x1, width_); ++xx) {
                    const Color& c = At(xx, yy);
                    acc.r += c.r * c.a;
                    acc.g += c.g * c.a;
                    acc.b += c.b * c.a;
                    acc.a += c.a;
                }
            // Counts transparent pixels too. One opaque red and one clear pixel give pure red at
            // alpha 0.5, not a darkened red.
            float n = float((std::min(y1, height_) - y0) * (std::min(x1, width_) - x0));
            if (acc.a > 1e-6f)
                out.At(x, y) = {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / n};
        }
    return out;
}

void Canvas::ScaleAlpha(float k) {
    for (Color& c : px_) c.a *= k;
}

std::vector<uint8_t> Canvas::ToRGBA8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): v >= 0, and the art's bytes stay as they are
    auto q = [](float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Color& c = px_[i];
        out[i * 4 + 0] = q(c.r);
        out[i * 4 + 1] = q(c.g);
        out[i * 4 + 2] = q(c.b);
        out[i * 4 + 3] = q(c.a);
    }
    return out;
}

namespace {

// One box pass along a line of `n` premultiplied values spaced by `stride`.
void BoxLine(Color* base, int n, int stride, int r, bool wrap, std::vector<Color>& tmp) {
    tmp.resize(n);
    // The line is overwritten in place, so the sums must read from a copy. The caller passes tmp
    // in to reuse its memory from line to line.
    for (int i = 0; i < n; ++i) tmp[i] = base[size_t(i) * stride];
    auto at = [&](int i) -> const Color& {
        if (wrap) return tmp[((i % n) + n) % n];
        return tmp[std::clamp(i, 0, n - 1)];
    };
    Color acc{0, 0, 0, 0};
    // Sums the window around element 0; indices beyond the ends wrap or repeat the edge value.
    for (int i = -r; i <= r; ++i) {
        const Color& c = at(i);
        acc = {acc.r + c.r, acc.g + c.g, acc.b + c.b, acc.a + c.a};
    }
    float k = 1.0f / (2 * r + 1);
    for (int i = 0; i < n; ++i) {
        base[size_t(i) * stride] = {acc.r * k, acc.g * k, acc.b * k, acc.a * k};
        // Slides the window by one, so the cost doesn't grow with r. With r 2 the step from
        // element 0 to 1 adds element 3 and drops element -2.
        const Color& add = at(i + r + 1);
        const Color& sub = at(i - r);
        acc = {acc.r + add.r - sub.r, acc.g + add.g - sub.g, acc.b + add.b - sub.b,
               acc.a + add.a - sub.a};
    }
}

}  // namespace

void Blur(Canvas& c, float radius, bool wrapX) {
    // A radius of 6 gives 6 / 1.7, rounded to 4, so each box is 9 pixels wide. The minimum of 1
    // means that even a radius of 0 blurs; ShadowOf therefore skips the call in that case.
    int r =
        std::max(1, int(std::lround(radius / 1.7f)));  // three passes of r ~ one sigma of radius
    int w = c.Width(), h = c.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color& p = c.At(x, y);
            p = {p.r * p.a, p.g * p.a, p.b * p.a, p.a};
        }
    std::vector<Color> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows are one pixel apart in memory and columns w apart. Only the rows can wrap.
        for (int y = 0; y < h; ++y) BoxLine(&c.At(0, y), w, 1, r, wrapX, tmp);
        for (int x = 0; x < w; ++x) BoxLine(&c.At(x, 0), h, w, r, false, tmp);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color& p = c.At(x, y);
            // Removes the premultiplication again. The running sums can drift slightly above 1,
            // hence the cap on alpha.
            if (p.a > 1e-6f)
                p = {p.r / p.a, p.g / p.a, p.b / p.a, std::min(1.0f, p.a)};
            else
                p = {0, 0, 0, 0};
        }
}

// Uses just the layer's alpha, moved by (dx, dy) and tinted with color. The result has the layer's
// size, so a shadow that runs over the edge is cut off.
Canvas ShadowOf(const Canvas& layer, Color color, float blurRadius, int dx, int dy) {
    Canvas s(layer.Width(), layer.Height());
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= s.Width() || sy >= s.Height()) continue;
            s.At(x, y) = WithAlpha(color, color.a * layer.At(sx, sy).a);
        }
    if (blurRadius > 0) Blur(s, blurRadius);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Shapes

float SdEllipse(Vec2 p, Vec2 c, float rx, float ry) {
    // An estimate that is exact for circles: with both radii 10 and a point 15 from the centre, k0
    // is 1.5 and k1 0.15, giving 1.5 * 0.5 / 0.15 = 5. Both radii must be non-zero.
    Vec2 q = p - c;
    float k0 = Length({q.x / rx, q.y / ry});
    float k1 = Length({q.x / (rx * rx), q.y / (ry * ry)});
    // At the centre k1 is 0 and the division below would fail.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

float SdRoundRect(Vec2 p, Vec2 c, Vec2 h, float r) {
    // h is the half size including the corners, so r should not exceed either half. For h (10, 5),
    // r 2 and a point 13 to the right of the centre, q is (5, -3) and the result 5 - 2 = 3.
    Vec2 q{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r};
    Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float bb = Dot(ba, ba);
    // When both ends coincide the segment turns into a disc instead of dividing by zero.
    float t = bb > 0 ? Clamp01(Dot(pa, ba) / bb) : 0.0f;
    return Length(pa - ba * t) - halfWidth;
}

float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    size_t n = v.size();
    // Needs at least one point, and neighbouring points must differ, as their squared distance is
    // a divisor below. Distances stay squared until the single square root at the end.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float t = Clamp01(Dot(w, e) / Dot(e, e));
        Vec2 b = w - e * t;
        d = std::min(d, Dot(b, b));
        // Flips the sign for each edge that a horizontal ray from p crosses, so the points may run
        // in either direction. Comparing with >= at one end and < at the other counts a shared
        // corner once.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<Vec2> StarPoints(Vec2 c, float rOuter, float rInner, int points, float degrees) {
    std::vector<Vec2> pts;
    pts.reserve(size_t(points) * 2);
    // Outer and inner points alternate, 180 / points degrees apart: 36 for a five-pointed star.
    for (int i = 0; i < points * 2; ++i)
        pts.push_back(Polar(c, (i % 2) ? rInner : rOuter, degrees + i * 180.0f / points));
    return pts;
}

std::vector<Vec2> RegularPolygon(Vec2 c, float r, int sides, float degrees) {
    std::vector<Vec2> pts;
    pts.reserve(size_t(sides));
    for (int i = 0; i < sides; ++i) pts.push_back(Polar(c, r, degrees + i * 360.0f / sides));
    return pts;
}

std::vector<Vec2> BoltPoints(Vec2 top, Vec2 bottom, float width) {
    // A classic bolt in a unit frame (x across, y along), mapped onto top -> bottom.
    static const Vec2 unit[] = {{0.58f, 0.00f}, {0.14f, 0.56f}, {0.46f, 0.56f}, {0.28f, 1.00f},
                                {0.86f, 0.38f}, {0.54f, 0.38f}, {0.84f, 0.00f}};
    Vec2 along = bottom - top;
    float len = Length(along);
    // For a bolt pointing straight down ay is (0, 1) and ax (1, 0), so the unit shape keeps its
    // left and right. top and bottom must differ.
    Vec2 ay = along * (1.0f / len), ax{ay.y, -ay.x};
    std::vector<Vec2> pts;
    for (Vec2 u : unit) pts.push_back(top + ax * ((u.x - 0.5f) * width) + ay * (u.y * len));
    return pts;
}

float SdLeaf(Vec2 p, Vec2 base, Vec2 tip, float width) {
    // Intersection of two offset circles gives the pointed "vesica" outline of a leaf.
    Vec2 mid = (base + tip) * 0.5f;
    Vec2 axis = tip - base;
    float half = Length(axis) * 0.5f;
    Vec2 ay = axis * (0.5f / half), ax{-ay.y, ay.x};
    float hw = width * 0.5f;
    float R = (half * half + hw * hw) / (2 * hw);  // circle through both tips and the side
    // With half 10 and hw 5, R is 125 / 10 = 12.5 and off 7.5; a tip then lies sqrt(7.5 * 7.5 + 10
    // * 10) = 12.5 from either centre, on both circles.
    float off = R - hw;
    float d1 = SdCircle(p, mid + ax * off, R);
    float d2 = SdCircle(p, mid - ax * off, R);
    return Intersect(d1, d2);
}

float SdFlower(Vec2 p, Vec2 c, float r, int petals, float petalWidth, float degrees) {
    // Fold the point into the nearest petal's sector and test that petal and its neighbours,
    // instead of every petal.
    Vec2 q = p - c;
    float step = 360.0f / petals;
    float a = std::atan2(q.y, q.x) * 180.0f / kPi;
    // With 5 petals and degrees 0, an angle of 100 gives round(100 / 72) = 1, so the loop tests
    // the petals at 0, 72 and 144. k may be negative, since a full turn changes nothing.
    float k = std::round((a - degrees) / step);
    float d = 1e9f;
    for (int i = -1; i <= 1; ++i) {
        float pa = degrees + (k + i) * step;
        Vec2 local = Rotate(q, -pa);
        // The ellipse runs from 0.05 r to 1.05 r, so callers need a fill area slightly larger than
        // r.
        d = Union(d, SdEllipse(local, {r * 0.55f, 0}, r * 0.5f, petalWidth * 0.5f));
    }
    return d;
}

float SdSnowflake(Vec2 p, Vec2 c, float r, float hw, float degrees) {
    float d = 1e9f;
    for (int i = 0; i < 6; ++i) {
        float a = degrees + i * 60.0f;
        Vec2 tip = Polar(c, r, a);
        d = Union(d, SdSegment(p, c, tip, hw));
        // Two pairs of side branches per arm. The inner pair ends about 0.68 r along the arm,
        // before the outer pair starts at 0.72 r.
        for (float t : {0.45f, 0.72f}) {
            Vec2 m = Polar(c, r * t, a);
            float bl = r * (t < 0.5f ? 0.32f : 0.22f);
            d = Union(d, SdSegment(p, m, Polar(m, bl, a + 45), hw * 0.85f));
            d = Union(d, SdSegment(p, m, Polar(m, bl, a - 45), hw * 0.85f));
        }
    }
    return d;
}

// ---------------------------------------------------------------------------------------------
// Paints and noise

Color Gradient(const std::vector<Stop>& stops, float t) {
    // Expects at least one stop, in ascending order; values outside the range take the nearest end
    // colour.
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].t) {
            float k = (t - stops[i - 1].t) / std::max(1e-6f, stops[i].t - stops[i - 1].t);
            return Mix(stops[i - 1].c, stops[i].c, k);
        }
    return stops.back().c;
}

float ValueNoise::Fbm(float x, float y, int px, int py, int octaves) const {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Coordinates and periods double together, so a pattern that closes after 8 cells still
        // closes after 16 and 32. Dividing by norm, 0.875 for three octaves, makes the sum a
        // weighted average; octaves must be at least 1.
        sum += amp * At(x, y, px, py);
        norm += amp;
        x *= 2;
        y *= 2;
        px *= 2;
        py *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace art
