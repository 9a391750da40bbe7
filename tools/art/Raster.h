#pragma once
// A small 2D raster toolkit for the art generator: an RGBA float canvas, signed-distance shapes
// filled with anti-aliased edges, gradients, tileable value noise, blur and compositing.
// Everything is deterministic: no clocks, no global random state.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace art {

constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------------------------------------
// Vectors and colours

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
/// `p` turned by `degrees` (y down, so positive turns clockwise on screen).
inline Vec2 Rotate(Vec2 p, float degrees) {
    float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
/// Point at `degrees` on a circle (0 = +x, 90 = down).
inline Vec2 Polar(Vec2 centre, float radius, float degrees) {
    float a = degrees * kPi / 180.0f;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalize(Vec3 a) {
    float l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1.0f / l) : Vec3{0, 1, 0};
}

/// Straight (not premultiplied) RGBA, each channel 0..1, sRGB-encoded values.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};
/// 0xRRGGBB with an opacity.
inline Color Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
/// k > 0 moves toward white, k < 0 toward black; alpha kept.
inline Color Shade(Color c, float k) {
    Color t = k > 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Mix(c, t, std::fabs(k));
}
/// `src` composited over `dst` (straight alpha) with its opacity scaled by `coverage`.
inline Color Over(Color dst, Color src, float coverage = 1.0f) {
    float sa = src.a * coverage;
    float oa = sa + dst.a * (1 - sa);
    if (oa <= 1e-6f) return {0, 0, 0, 0};
    float kd = dst.a * (1 - sa);
    return {(src.r * sa + dst.r * kd) / oa, (src.g * sa + dst.g * kd) / oa,
            (src.b * sa + dst.b * kd) / oa, oa};
}
/// Hue in turns (0..1), saturation and value 0..1.
Color Hsv(float h, float s, float v, float a = 1.0f);

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Smoothstep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// ---------------------------------------------------------------------------------------------
// Canvas

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Color fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color& At(int x, int y) { return px_[size_t(y) * width_ + x]; }
    const Color& At(int x, int y) const { return px_[size_t(y) * width_ + x]; }
    /// Source-over compositing of `c` with its alpha scaled by `coverage`.
    void Blend(int x, int y, Color c, float coverage);
    /// Draws `src` with its top-left at (x, y), scaled by `opacity`.
    void Composite(const Canvas& src, int x, int y, float opacity = 1.0f);
    /// Bilinear sample at pixel coordinates (centres at +0.5); wraps horizontally when asked.
    Color Sample(float x, float y, bool wrapX = false) const;
    /// A copy shrunk or grown to `w` x `h` (box filter when shrinking).
    Canvas Resized(int w, int h) const;
    /// Multiplies every pixel's alpha by `k`.
    void ScaleAlpha(float k);
    /// 8-bit RGBA rows, top first.
    std::vector<uint8_t> ToRGBA8() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Color> px_;
};

/// Separable box blur run three times (close to a Gaussian of the given radius in pixels),
/// done on premultiplied colour so transparent pixels do not bleed black.
void Blur(Canvas& c, float radius, bool wrapX = false);
/// A shadow/glow of `layer`: its alpha in `color`, blurred and shifted by (dx, dy).
Canvas ShadowOf(const Canvas& layer, Color color, float blurRadius, int dx, int dy);

// ---------------------------------------------------------------------------------------------
// Signed distances, in pixels, negative inside

inline float SdCircle(Vec2 p, Vec2 c, float r) {
    return Length(p - c) - r;
}
/// Close approximation for an axis-aligned ellipse, good enough for anti-aliased edges.
float SdEllipse(Vec2 p, Vec2 c, float rx, float ry);
/// Ellipse turned by `degrees` around its centre.
inline float SdEllipseRot(Vec2 p, Vec2 c, float rx, float ry, float degrees) {
    return SdEllipse(Rotate(p - c, -degrees), {0, 0}, rx, ry);
}
/// Rectangle centred on `c` with half extents `h` and corner radius `r`.
float SdRoundRect(Vec2 p, Vec2 c, Vec2 h, float r);
/// A capsule: the segment a-b thickened by `halfWidth` (a line with round caps).
float SdSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
/// Exact distance to a simple polygon (either winding).
float SdPolygon(Vec2 p, const std::vector<Vec2>& pts);
inline float SdRing(Vec2 p, Vec2 c, float r, float halfWidth) {
    return std::fabs(Length(p - c) - r) - halfWidth;
}
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
/// Smooth union, blending the two shapes over `k` pixels (blobby joins).
inline float SmoothUnion(float a, float b, float k) {
    float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1 - h);
}

/// Points of an n-pointed star (outer and inner radius), first point at `degrees`.
std::vector<Vec2> StarPoints(Vec2 c, float rOuter, float rInner, int points, float degrees = -90);
/// Points of a regular polygon.
std::vector<Vec2> RegularPolygon(Vec2 c, float r, int sides, float degrees = -90);
/// A zig-zag lightning bolt from `top` to `bottom`, `width` pixels at its widest.
std::vector<Vec2> BoltPoints(Vec2 top, Vec2 bottom, float width);
/// A leaf: pointed ellipse with its stem at `base`, tip at `tip`, `width` across.
float SdLeaf(Vec2 p, Vec2 base, Vec2 tip, float width);
/// A flower of `petals` round petals around a centre, petal length `r`.
float SdFlower(Vec2 p, Vec2 c, float r, int petals, float petalWidth, float degrees = -90);
/// A six-armed snowflake with side branches, arm length `r`, stroke half width `hw`.
float SdSnowflake(Vec2 p, Vec2 c, float r, float hw, float degrees = -90);

// ---------------------------------------------------------------------------------------------
// Paints: colour as a function of the pixel position

struct Stop {
    float t;
    Color c;
};
/// Colour of a gradient with sorted stops at parameter t (clamped).
Color Gradient(const std::vector<Stop>& stops, float t);

struct Solid {
    Color c;
    Color operator()(Vec2) const { return c; }
};
struct Linear {
    Vec2 a, b;
    std::vector<Stop> stops;
    Color operator()(Vec2 p) const {
        Vec2 d = b - a;
        return Gradient(stops, Dot(p - a, d) / Dot(d, d));
    }
};
struct Radial {
    Vec2 c;
    float r;
    std::vector<Stop> stops;
    Color operator()(Vec2 p) const { return Gradient(stops, Length(p - c) / r); }
};

// ---------------------------------------------------------------------------------------------
// Filling

struct Box {
    float x0, y0, x1, y1;
};
inline Box Around(Vec2 c, float r) {
    return {c.x - r, c.y - r, c.x + r, c.y + r};
}
inline Box Whole(const Canvas& c) {
    return {0, 0, float(c.Width()), float(c.Height())};
}

/// Fills the shape `sdf(p) < 0` within `box` with `paint(p)`. Edges are anti-aliased over
/// `soft` pixels (1 = crisp; larger values feather). With `wrapX` the shape also repeats one
/// canvas width to either side, so textures stay seamless across u = 0/1.
template <class Sdf, class Paint>
void Fill(Canvas& cv, Box box, Sdf&& sdf, Paint&& paint, float soft = 1.0f, bool wrapX = false) {
    const float w = float(cv.Width());
    const int copies = wrapX ? 3 : 1;
    for (int k = 0; k < copies; ++k) {
        float shift = wrapX ? (k - 1) * w : 0.0f;  // copy drawn at x + shift
        int x0 = std::max(0, int(std::floor(box.x0 - soft + shift)));
        int x1 = std::min(cv.Width() - 1, int(std::ceil(box.x1 + soft + shift)));
        int y0 = std::max(0, int(std::floor(box.y0 - soft)));
        int y1 = std::min(cv.Height() - 1, int(std::ceil(box.y1 + soft)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vec2 p{x + 0.5f - shift, y + 0.5f};
                float d = sdf(p);
                float cov = Clamp01(0.5f - d / soft);
                if (cov <= 0) continue;
                if constexpr (std::is_same_v<std::decay_t<Paint>, Color>)
                    cv.Blend(x, y, paint, cov);
                else
                    cv.Blend(x, y, paint(p), cov);
            }
    }
}

/// Sets every pixel from `f(p)` (no blending): backgrounds and procedural surfaces.
template <class F>
void Paint(Canvas& cv, F&& f) {
    for (int y = 0; y < cv.Height(); ++y)
        for (int x = 0; x < cv.Width(); ++x) cv.At(x, y) = f(Vec2{x + 0.5f, y + 0.5f});
}

/// Strokes a polyline with round joins: a line of `width` pixels.
template <class Paint>
void StrokePolyline(Canvas& cv, const std::vector<Vec2>& pts, float width, Paint&& paint,
                    bool closed = false, bool wrapX = false) {
    if (pts.empty()) return;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : pts)
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    float hw = width * 0.5f;
    b = {b.x0 - hw, b.y0 - hw, b.x1 + hw, b.y1 + hw};
    size_t n = pts.size(), segs = closed ? n : n - 1;
    Fill(
        cv, b,
        [&](Vec2 p) {
            float d = 1e9f;
            for (size_t i = 0; i < std::max<size_t>(segs, 1); ++i)
                d = std::min(d, SdSegment(p, pts[i], pts[(i + 1) % n], hw));
            return d;
        },
        paint, 1.0f, wrapX);
}

// ---------------------------------------------------------------------------------------------
// Noise and randomness

/// Small deterministic generator (xorshift) for placing decorations.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) { Next(); }
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float Uniform(float lo = 0, float hi = 1) {
        return lo + (hi - lo) * (Next() >> 8) / 16777216.0f;
    }
    int Int(int lo, int hiExclusive) { return lo + int(Next() % uint32_t(hiExclusive - lo)); }

private:
    uint32_t s_;
};

/// Value noise on an integer lattice, tileable with the given period (in lattice cells).
class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed) : seed_(seed) {}
    /// Smooth noise in 0..1 at (x, y) in lattice units, repeating every (px, py) cells
    /// (0 = no repeat). Inline: the surfaces call it millions of times.
    float At(float x, float y, int px, int py) const {
        float flx = std::floor(x), fly = std::floor(y);
        int ix = int(flx), iy = int(fly);
        float fx = x - flx, fy = y - fly;
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        int x0 = ix, x1 = ix + 1, y0 = iy, y1 = iy + 1;
        if (px > 0) x0 = ((x0 % px) + px) % px, x1 = x0 + 1 == px ? 0 : x0 + 1;
        if (py > 0) y0 = ((y0 % py) + py) % py, y1 = y0 + 1 == py ? 0 : y0 + 1;
        float a = Lattice(x0, y0), b = Lattice(x1, y0), c = Lattice(x0, y1), d = Lattice(x1, y1);
        float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
        return top + (bottom - top) * fy;
    }
    /// Sum of `octaves` octaves, each twice the frequency and half the amplitude; 0..1.
    float Fbm(float x, float y, int px, int py, int octaves) const;

private:
    float Lattice(int x, int y) const {
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed_ * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return float(h & 0xFFFFFF) * (1.0f / float(0xFFFFFF));
    }
    uint32_t seed_;
};

// ---------------------------------------------------------------------------------------------
// Shape helpers for recipes: one call per filled shape

template <class P>
void FillCircle(Canvas& cv, Vec2 c, float r, P&& paint, float soft = 1.0f) {
    Fill(
        cv, Around(c, r), [&](Vec2 p) { return SdCircle(p, c, r); }, paint, soft);
}
inline void FillCircle(Canvas& cv, Vec2 c, float r, Color col, float soft = 1.0f) {
    FillCircle(cv, c, r, Solid{col}, soft);
}
template <class P>
void FillEllipse(Canvas& cv, Vec2 c, float rx, float ry, float degrees, P&& paint) {
    Fill(
        cv, Around(c, std::max(rx, ry)),
        [&](Vec2 p) { return SdEllipseRot(p, c, rx, ry, degrees); }, paint);
}
inline void FillEllipse(Canvas& cv, Vec2 c, float rx, float ry, float degrees, Color col) {
    FillEllipse(cv, c, rx, ry, degrees, Solid{col});
}
template <class P>
void FillRoundRect(Canvas& cv, Vec2 c, Vec2 half, float radius, P&& paint, float soft = 1.0f) {
    Fill(
        cv, {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y},
        [&](Vec2 p) { return SdRoundRect(p, c, half, radius); }, paint, soft);
}
inline void FillRoundRect(Canvas& cv, Vec2 c, Vec2 half, float radius, Color col) {
    FillRoundRect(cv, c, half, radius, Solid{col});
}
inline Box BoundsOf(const std::vector<Vec2>& pts, float pad = 0) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : pts)
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}
template <class P>
void FillPolygon(Canvas& cv, const std::vector<Vec2>& pts, P&& paint, float grow = 0) {
    Fill(
        cv, BoundsOf(pts, grow), [&](Vec2 p) { return SdPolygon(p, pts) - grow; }, paint);
}
inline void FillPolygon(Canvas& cv, const std::vector<Vec2>& pts, Color col, float grow = 0) {
    FillPolygon(cv, pts, Solid{col}, grow);
}
inline void Line(Canvas& cv, Vec2 a, Vec2 b, float width, Color col) {
    StrokePolyline(cv, {a, b}, width, Solid{col});
}
inline void FillRing(Canvas& cv, Vec2 c, float r, float width, Color col) {
    Fill(
        cv, Around(c, r + width), [&](Vec2 p) { return SdRing(p, c, r, width * 0.5f); },
        Solid{col});
}
/// A shape with a cartoon outline: `outline` pixels of `line` colour around the fill.
template <class Sdf, class P>
void FillOutlined(Canvas& cv, Box box, Sdf&& sdf, P&& paint, Color line, float outline) {
    Box big{box.x0 - outline, box.y0 - outline, box.x1 + outline, box.y1 + outline};
    Fill(
        cv, big, [&](Vec2 p) { return sdf(p) - outline; }, Solid{line});
    Fill(cv, box, sdf, paint);
}

}  // namespace art
