// Outfit textures for the lobby boy and girl: a school sport kit in one colour with white trims.
// The image is a set of horizontal bands from the collar (top) to the socks (bottom) and
// repeats across u, so it reads as a kit however the figure's UVs wrap around the body.
#include "Art.h"

namespace art {
namespace {

constexpr int kSize = 512;

struct Kit {
    const char* name;
    bool girl;
    uint32_t body;    // shirt
    uint32_t trim;    // collar, hoops, waistband, hems
    uint32_t accent;  // pin lines, scarf, side panels
    uint32_t lower;   // shorts or skirt
};

const Kit kKits[] = {
    {"bodyblue", false, 0x2F80ED, 0xFFFFFF, 0xFFD23F, 0x1C4FA8},
    {"bodyblack", false, 0x2B2E36, 0xFFFFFF, 0xFF7A1A, 0x17191D},
    {"bodygreen", false, 0x27AE60, 0xFFFFFF, 0xFFE066, 0x1B7A44},
    {"bodypink", false, 0xF06FA8, 0xFFFFFF, 0x7A3EC8, 0xC2477F},
    {"bodyred", false, 0xE53935, 0xFFFFFF, 0xFFD23F, 0x9E1F1F},
    {"girlblue", true, 0x3D8BFD, 0xFFFFFF, 0xFF5C8A, 0x1F4E9E},
    {"girlblack", true, 0x2B2E36, 0xFFFFFF, 0xE84545, 0x1A1C21},
    {"girlpink", true, 0xF57EB6, 0xFFFFFF, 0x7A3EC8, 0xC9508A},
    {"girlpp", true, 0x9B5DE5, 0xFFFFFF, 0xFFD23F, 0x6A34B0},
    {"girlred", true, 0xE84545, 0xFFFFFF, 0xFFD23F, 0xA32222},
    {"girlgreen", true, 0x2EBD6B, 0xFFFFFF, 0xFF8C42, 0x1C8048},
};

// Woven cloth: a fine twill and a little tileable noise, as a brightness factor near 1.
float Fabric(const ValueNoise& n, Vec2 p) {
    float twill = std::sin((p.x + p.y) * 2 * kPi / 6.0f) * 0.018f;
    float grain = (n.Fbm(p.x / 16.0f, p.y / 16.0f, kSize / 16, kSize / 16, 3) - 0.5f) * 0.10f;
    return 1.0f + twill + grain;
}

Color Cloth(Color c, float f) {
    return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), 1};
}

void Band(Canvas& cv, float y0, float y1, Color c) {
    Fill(
        cv, {0, y0, float(kSize), y1}, [&](Vec2 p) { return std::max(y0 - p.y, p.y - y1); },
        Solid{c});
}

void VerticalStripe(Canvas& cv, float x, float y0, float y1, float width, Color c) {
    Fill(
        cv, {x - width, y0, x + width, y1},
        [&](Vec2 p) {
            return std::max(std::fabs(p.x - x) - width * 0.5f, std::max(y0 - p.y, p.y - y1));
        },
        Solid{c}, 1.0f, true);
}

// A small school crest on the chest: a shield with a star.
void Crest(Canvas& cv, Vec2 c, Color trim, Color accent, Color body) {
    std::vector<Vec2> shield = {{c.x - 18, c.y - 20},
                                {c.x + 18, c.y - 20},
                                {c.x + 18, c.y + 2},
                                {c.x, c.y + 22},
                                {c.x - 18, c.y + 2}};
    FillPolygon(cv, shield, trim, 3);
    FillPolygon(cv, shield, body, 0);
    FillPolygon(cv, StarPoints({c.x, c.y - 1}, 12, 5, 5), accent);
}

// Socks: white with two hoops of the shirt colour.
void Socks(Canvas& cv, float y0, Color body) {
    Band(cv, y0, kSize, Hex(0xF7F7F7));
    Band(cv, y0 + 16, y0 + 26, body);
    Band(cv, y0 + 34, y0 + 42, body);
}

Canvas BoyKit(const Kit& k) {
    Canvas cv(kSize, kSize);
    Color body = Hex(k.body), trim = Hex(k.trim), accent = Hex(k.accent), lower = Hex(k.lower);
    // Side panels of the shirt and shorts, in accent colour with trim edges.
    Band(cv, 0, 300, body);
    for (float x : {128.0f, 384.0f}) {
        VerticalStripe(cv, x, 30, 300, 16, trim);
        VerticalStripe(cv, x, 30, 300, 8, accent);
    }
    // Chest hoop.
    Band(cv, 118, 152, trim);
    Band(cv, 126, 144, accent);
    // Collar with a V at the front.
    Band(cv, 0, 30, trim);
    Band(cv, 22, 27, accent);
    StrokePolyline(cv, {{206, 0}, {256, 78}, {306, 0}}, 20, Solid{trim});
    StrokePolyline(cv, {{214, 0}, {256, 64}, {298, 0}}, 5, Solid{accent});
    Crest(cv, {318, 84}, trim, accent, body);
    // Waistband, shorts with side stripes and hem.
    Band(cv, 292, 316, trim);
    Band(cv, 301, 307, accent);
    Band(cv, 316, 440, lower);
    for (float x : {128.0f, 384.0f}) VerticalStripe(cv, x, 316, 440, 14, trim);
    Band(cv, 428, 440, trim);
    Socks(cv, 440, body);
    return cv;
}

Canvas GirlKit(const Kit& k) {
    Canvas cv(kSize, kSize);
    Color body = Hex(k.body), trim = Hex(k.trim), accent = Hex(k.accent), lower = Hex(k.lower);
    Band(cv, 0, 290, body);
    for (float x : {128.0f, 384.0f}) VerticalStripe(cv, x, 72, 290, 4, WithAlpha(trim, 0.8f));
    // Chest pin lines.
    Band(cv, 150, 156, trim);
    Band(cv, 162, 166, accent);
    // Sailor collar: a deep band in the skirt colour with two white stripes.
    Band(cv, 0, 72, lower);
    Band(cv, 46, 52, trim);
    Band(cv, 58, 62, trim);
    // Scarf bow at the front.
    Vec2 knot{256, 84};
    FillPolygon(cv, {{knot.x, knot.y}, {knot.x - 44, knot.y - 22}, {knot.x - 40, knot.y + 22}},
                accent, 3);
    FillPolygon(cv, {{knot.x, knot.y}, {knot.x + 44, knot.y - 22}, {knot.x + 40, knot.y + 22}},
                accent, 3);
    FillPolygon(cv,
                {{knot.x - 8, knot.y},
                 {knot.x + 8, knot.y},
                 {knot.x + 16, knot.y + 60},
                 {knot.x, knot.y + 50},
                 {knot.x - 16, knot.y + 60}},
                Shade(accent, -0.12f), 2);
    FillCircle(cv, knot, 11, Shade(accent, 0.15f));
    // Waistband.
    Band(cv, 290, 304, trim);
    // Skirt with a light plaid; the pleats are shaded in the cloth pass.
    Band(cv, 304, 446, lower);
    for (float y = 322; y < 430; y += 36) Band(cv, y, y + 4, WithAlpha(accent, 0.55f));
    for (float x = 16; x < kSize; x += 64)
        VerticalStripe(cv, x, 304, 432, 4, WithAlpha(trim, 0.35f));
    Band(cv, 430, 446, trim);
    Band(cv, 436, 440, accent);
    Socks(cv, 446, body);
    return cv;
}

// Multiplies the woven look over everything, and folds the skirt band into pleats.
void ClothPass(Canvas& cv, uint32_t seed, float pleatTop, float pleatBottom) {
    ValueNoise n(seed);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float f = Fabric(n, p);
            if (p.y >= pleatTop && p.y < pleatBottom) {
                float t = std::fmod(p.x, 32.0f) / 32.0f;  // 16 pleats across
                f *= 1.10f - 0.22f * t;
                if (t < 0.05f) f *= 0.82f;  // crease
            }
            cv.At(x, y) = Cloth(cv.At(x, y), f);
        }
}

}  // namespace

void AddCharacters(std::vector<Asset>& out) {
    for (const Kit& k : kKits)
        out.push_back(
            {std::string("Textures/Characters/") + k.name, kSize, kSize, Expect::Varied, [&k] {
                 Canvas c = k.girl ? GirlKit(k) : BoyKit(k);
                 ClothPass(c, k.body, k.girl ? 304 : 0, k.girl ? 430 : 0);
                 return c;
             }});
}

}  // namespace art
