// Court surfaces with their pitch markings. The texture covers the whole 64 x 40 m pitch plane:
// u runs along the length (x, -32..32 m), v across (z, -20..20 m). The markings are symmetric
// in both axes, so the plane's v direction does not matter.
#include "Art.h"

namespace art {
namespace {

constexpr int kW = 1024, kH = 512;
constexpr float kLength = 64, kWidth = 40;                      // metres
constexpr float kPxPerM = 0.5f * (kW / kLength + kH / kWidth);  // for edge softness

// Pitch dimensions, metres (a small-sided pitch: a full pitch scaled by about 0.6).
constexpr float kHalfX = 31.55f, kHalfZ = 19.55f;  // line centres, 0.45 m inside the edge
constexpr float kLineHalf = 0.18f;                 // lines are 0.36 m wide
constexpr float kBoxDepth = 10, kBoxHalfWidth = 12;
constexpr float kGoalAreaDepth = 3.5f, kGoalAreaHalfWidth = 5.5f;
constexpr float kSpot = 7, kCircle = 5.5f;

Vec2 ToMetres(Vec2 px) {
    return {px.x / kW * kLength - kLength / 2, px.y / kH * kWidth - kWidth / 2};
}
Vec2 ToPixels(Vec2 m) {
    return {(m.x + kLength / 2) / kLength * kW, (m.y + kWidth / 2) / kWidth * kH};
}

// Fills a marking given by its distance in metres, within a box given in metres.
template <class Sdf>
void Mark(Canvas& cv, Box metres, Sdf&& sdf, Color c) {
    Vec2 a = ToPixels({metres.x0, metres.y0}), b = ToPixels({metres.x1, metres.y1});
    Fill(
        cv, {a.x - 2, a.y - 2, b.x + 2, b.y + 2},
        [&](Vec2 p) { return sdf(ToMetres(p)) * kPxPerM; }, Solid{c});
}

void Stripe(Canvas& cv, Vec2 a, Vec2 b, Color c) {
    Mark(
        cv,
        {std::min(a.x, b.x) - kLineHalf, std::min(a.y, b.y) - kLineHalf,
         std::max(a.x, b.x) + kLineHalf, std::max(a.y, b.y) + kLineHalf},
        [&](Vec2 m) { return SdSegment(m, a, b, kLineHalf); }, c);
}

// Draws a rectangle outline (x0..x1, z0..z1 in metres) as four stripes.
void Rectangle(Canvas& cv, float x0, float z0, float x1, float z1, Color c) {
    Stripe(cv, {x0, z0}, {x1, z0}, c);
    Stripe(cv, {x0, z1}, {x1, z1}, c);
    Stripe(cv, {x0, z0}, {x0, z1}, c);
    Stripe(cv, {x1, z0}, {x1, z1}, c);
}

// Every pitch marking, in `c`, on a transparent layer.
Canvas PitchLines(Color c) {
    Canvas cv(kW, kH);
    Rectangle(cv, -kHalfX, -kHalfZ, kHalfX, kHalfZ, c);
    Stripe(cv, {0, -kHalfZ}, {0, kHalfZ}, c);
    float r = kCircle + kLineHalf;
    Mark(
        cv, {-r, -r, r, r},
        [&](Vec2 m) {
            return SdRing(m, {0, 0}, kCircle, kLineHalf);
        },
        c);
    Mark(
        cv, {-0.4f, -0.4f, 0.4f, 0.4f},
        [&](Vec2 m) {
            return SdCircle(m, {0, 0}, 0.32f);
        },
        c);
    for (float s : {-1.0f, 1.0f}) {
        float gx = s * kHalfX;
        float bx = gx - s * kBoxDepth, ax = gx - s * kGoalAreaDepth;
        Rectangle(cv, std::min(gx, bx), -kBoxHalfWidth, std::max(gx, bx), kBoxHalfWidth, c);
        Rectangle(cv, std::min(gx, ax), -kGoalAreaHalfWidth, std::max(gx, ax), kGoalAreaHalfWidth,
                  c);
        Vec2 spot{gx - s * kSpot, 0};
        Mark(
            cv, Around(spot, 0.4f), [&](Vec2 m) { return SdCircle(m, spot, 0.28f); }, c);
        Mark(
            cv, Around(spot, r),
            [&](Vec2 m) {
                return std::max(SdRing(m, spot, kCircle, kLineHalf),
                                s * (m.x - bx));  // outside the box only
            },
            c);
        for (float t : {-1.0f, 1.0f}) {
            Vec2 corner{gx, t * kHalfZ};
            Mark(
                cv, Around(corner, 1.3f),
                [&](Vec2 m) {
                    float inside = std::max(std::fabs(m.x) - kHalfX, std::fabs(m.y) - kHalfZ);
                    return std::max(SdRing(m, corner, 1.0f, kLineHalf), inside);
                },
                c);
        }
    }
    return cv;
}

struct Court {
    std::function<Color(Vec2 px, Vec2 m)> surface;
    Color line;
    Color halo;  // a faint edge under the line where the ground is pale
};

// Mown grass: bands along the length, a soft cloudy tone and fine blades.
Color Grass(const ValueNoise& n, Vec2 px, Vec2 m, Color a, Color b, float bandM, bool checker) {
    float band = std::floor((m.x + kLength / 2) / bandM);
    float across = std::floor((m.y + kWidth / 2) / bandM);
    bool alt = checker ? (int(band + across) % 2) != 0 : (int(band) % 2) != 0;
    Color c = alt ? a : b;
    float cloud = n.Fbm(px.x / 96.0f, px.y / 96.0f, kW / 96 + 1, kH / 96 + 1, 3) - 0.5f;
    float blades = n.At(px.x / 2.5f, px.y / 7.0f, 0, 0) - 0.5f;
    return Shade(c, cloud * 0.16f + blades * 0.06f);
}

const Court& CourtRecipe(int i) {
    static const ValueNoise n(7);
    static const Court courts[kCourtCount] = {
        // 0: classic striped grass.
        {[](Vec2 px, Vec2 m) { return Grass(n, px, m, Hex(0x3E9E4A), Hex(0x4CB35A), 4, false); },
         Hex(0xFFFFFF),
         {0, 0, 0, 0}},
        // 1: the sunny school field: yellow-green checks in warm light.
        {[](Vec2 px, Vec2 m) {
             Color c = Grass(n, px, m, Hex(0x79C043), Hex(0x8BD150), 5, true);
             float sun = 1 - Length(Vec2{px.x / kW - 0.3f, px.y / kH - 0.2f});
             return Mix(c, Hex(0xFFF3B0), Clamp01(sun) * 0.18f);
         },
         Hex(0xFFFFFF),
         {0, 0, 0, 0}},
        // 2: blue hard court with darker boxes and a lighter centre circle.
        {[](Vec2 px, Vec2 m) {
             Color c = Hex(0x3374C4);
             bool box = std::fabs(m.x) > kHalfX - kBoxDepth && std::fabs(m.y) < kBoxHalfWidth;
             if (box) c = Hex(0x285FA6);
             if (Length(m) < kCircle) c = Hex(0x4A8AD6);
             if (std::fabs(m.x) > kHalfX || std::fabs(m.y) > kHalfZ) c = Hex(0x22508C);
             float grit = n.At(px.x / 1.5f, px.y / 1.5f, 0, 0) - 0.5f;
             float tone = n.Fbm(px.x / 128.0f, px.y / 128.0f, 0, 0, 2) - 0.5f;
             return Shade(c, grit * 0.05f + tone * 0.08f);
         },
         Hex(0xFFFFFF),
         {0, 0, 0, 0}},
        // 3: sand with wind ripples.
        {[](Vec2 px, Vec2 m) {
             float warp = n.Fbm(px.x / 160.0f, px.y / 160.0f, 0, 0, 2) * 4.0f;
             float ripple = std::sin((m.x * 0.25f + m.y * 1.1f + warp) * 2.6f) * 0.5f + 0.5f;
             float tone = n.Fbm(px.x / 120.0f, px.y / 120.0f, 0, 0, 3) - 0.5f;
             float grain = n.At(px.x / 1.5f, px.y / 1.5f, 0, 0) - 0.5f;
             Color c =
                 Mix(Hex(0xE8CE95), Hex(0xF4E0AE), Smoothstep(0.2f, 0.9f, ripple) * 0.6f + 0.2f);
             return Shade(c, tone * 0.12f + grain * 0.05f);
         },
         Hex(0xFFFFFF), Hex(0x8A6A33, 0.35f)},
        // 4: snow: blue-white drifts; lines get a shadow so they read on the pale ground.
        {[](Vec2 px, Vec2 m) {
             (void)m;
             float drift = n.Fbm(px.x / 220.0f, px.y / 220.0f, 0, 0, 3);
             float crust = n.Fbm(px.x / 24.0f, px.y / 24.0f, 0, 0, 2) - 0.5f;
             Color c = Mix(Hex(0xBFD5EB), Hex(0xDCE9F6), Smoothstep(0.3f, 0.7f, drift));
             c = Shade(c, crust * 0.06f);
             float glint = n.At(px.x / 1.2f, px.y / 1.2f, 0, 0);
             if (glint > 0.95f) c = Mix(c, Hex(0xFFFFFF), (glint - 0.95f) * 16.0f);
             return c;
         },
         Hex(0xFFFFFF), Hex(0x2F5F93, 0.6f)},
        // 5: night match: dark stripes under four floodlight pools.
        {[](Vec2 px, Vec2 m) {
             Color c = Grass(n, px, m, Hex(0x1D5A31), Hex(0x236A3A), 4, false);
             float light = 0;
             for (float sx : {-1.0f, 1.0f})
                 for (float sz : {-1.0f, 1.0f}) {
                     float d = Length(Vec2{m.x - sx * 20, m.y - sz * 12});
                     light += std::exp(-d * d / 180.0f);
                 }
             light += 0.5f * std::exp(-Length(m) * Length(m) / 120.0f);
             float k = 0.55f + 0.75f * Clamp01(light);  // dark pitch, bright pools
             Color lit{c.r * k, c.g * k, c.b * k * 1.08f, 1};
             return Mix(lit, Hex(0xE8FFE0), Clamp01(light - 0.6f) * 0.25f);
         },
         Hex(0xE6EEFF),
         {0, 0, 0, 0}},
    };
    return courts[i];
}

}  // namespace

Canvas CourtTexture(int index) {
    static std::vector<Canvas> cache(kCourtCount);  // the store pictures reuse the surfaces
    if (cache[index].Width()) return cache[index];
    const Court& c = CourtRecipe(index);
    Canvas cv(kW, kH);
    Paint(cv, [&](Vec2 px) {
        Color col = c.surface(px, ToMetres(px));
        col.a = 1;
        return col;
    });
    Canvas lines = PitchLines(c.line);
    if (c.halo.a > 0) cv.Composite(ShadowOf(lines, c.halo, 2.5f, 0, 0), 0, 0);
    cv.Composite(lines, 0, 0);
    cache[index] = cv;
    return cv;
}

void AddCourts(std::vector<Asset>& out) {
    for (int i = 0; i < kCourtCount; ++i)
        out.push_back({"Textures/Courts/court" + std::to_string(i), kW, kH, Expect::Varied,
                       [i] { return CourtTexture(i); }});
}

}  // namespace art
