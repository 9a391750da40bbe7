// Ball surfaces for a UV sphere with equirectangular mapping: u is longitude (wraps), v runs
// from pole to pole. Patterns are painted in 3D on the unit sphere, so panels and flowers keep
// their shape on the ball instead of stretching toward the poles.
#include "Art.h"

namespace art {
namespace {

constexpr int kW = 512, kH = 256;
constexpr float kPxPerRad = kH / kPi;  // texture pixels per radian of arc (along v)

Vec3 Direction(Vec2 px) {
    float lon = px.x / kW * 2 * kPi - kPi;
    float lat = kPi / 2 - px.y / kH * kPi;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

// Centres of the 12 pentagons (icosahedron vertices) and the 20 hexagons (dodecahedron
// vertices) of a classic 32-panel ball, turned a little so no panel centre sits on a pole.
struct Panels {
    std::vector<Vec3> pent, hex;
};
const Panels& BallPanels() {
    static const Panels p = [] {
        const float phi = (1 + std::sqrt(5.0f)) / 2, iphi = 1 / phi;
        Panels out;
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                out.pent.push_back({0, a, b * phi});
                out.pent.push_back({a, b * phi, 0});
                out.pent.push_back({b * phi, 0, a});
                out.hex.push_back({0, a * phi, b * iphi});
                out.hex.push_back({a * iphi, 0, b * phi});
                out.hex.push_back({b * phi, a * iphi, 0});
            }
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f})
                for (float c : {-1.0f, 1.0f}) out.hex.push_back({a, b, c});
        auto turn = [](Vec3 v) {
            const float ax = 0.35f, ay = 0.2f;  // radians
            Vec3 r{v.x, v.y * std::cos(ax) - v.z * std::sin(ax),
                   v.y * std::sin(ax) + v.z * std::cos(ax)};
            return Normalize(Vec3{r.x * std::cos(ay) + r.z * std::sin(ay), r.y,
                                  -r.x * std::sin(ay) + r.z * std::cos(ay)});
        };
        for (Vec3& v : out.pent) v = turn(v);
        for (Vec3& v : out.hex) v = turn(v);
        return out;
    }();
    return p;
}

// The truncated icosahedron's faces seen from its centre: a direction belongs to the face
// whose plane it meets first. Hexagon planes sit closer to the centre than pentagon planes.
struct PanelHit {
    bool pentagon;
    int index;
    float edge;  // angular distance to the nearest seam, radians
    float dotCentre;
};
PanelHit FindPanel(Vec3 d) {
    const Panels& p = BallPanels();
    constexpr float kHexPlane = 0.97415f;  // hexagon / pentagon plane distance
    float best = -1e9f, second = -1e9f;
    Vec3 nb{}, ns{};
    PanelHit hit{};
    auto consider = [&](Vec3 n, float h, bool pent, int i) {
        float f = Dot(d, n) / h;
        Vec3 g = n * (1 / h);
        if (f > best) {
            second = best;
            ns = nb;
            best = f;
            nb = g;
            hit = {pent, i, 0, Dot(d, n)};
        } else if (f > second) {
            second = f;
            ns = g;
        }
    };
    for (size_t i = 0; i < p.pent.size(); ++i) consider(p.pent[i], 1.0f, true, int(i));
    for (size_t i = 0; i < p.hex.size(); ++i) consider(p.hex[i], kHexPlane, false, int(i));
    Vec3 diff = nb - ns;
    Vec3 tangential = diff - d * Dot(diff, d);
    hit.edge = (best - second) / std::max(1e-4f, std::sqrt(Dot(tangential, tangential)));
    return hit;
}

// Coordinates of `d` on the tangent plane at `c` (gnomonic), in radians near the centre.
Vec2 Local(Vec3 d, Vec3 c) {
    Vec3 up = std::fabs(c.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 e1 = Normalize(Cross(up, c)), e2 = Cross(c, e1);
    float k = Dot(d, c);
    return {Dot(d, e1) / k, Dot(d, e2) / k};
}

template <class F>
Canvas PaintSphere(F&& f) {
    Canvas cv(kW, kH);
    Paint(cv, [&](Vec2 px) {
        Color c = f(Direction(px));
        c.a = 1;
        return c;
    });
    return cv;
}

// Panels with a soft inset near the seams, as stitched leather looks.
Color Stitched(Color panel, Color seam, float edge) {
    float e = edge * kPxPerRad;  // pixels to the seam
    Color c = Shade(panel, -0.16f * std::exp(-e / 5.0f));
    return Mix(c, seam, Clamp01(1.6f - e));
}

Color Classic(Vec3 d) {
    PanelHit h = FindPanel(d);
    Color panel = h.pentagon ? Hex(0x1E1F24) : Hex(0xF6F6F4);
    return Stitched(panel, Hex(0x6B6E75), h.edge);
}

Color Gold(Vec3 d) {
    PanelHit h = FindPanel(d);
    // Brighter towards each panel's centre: a polished, slightly domed look.
    float dome = Smoothstep(0.80f, 1.0f, h.dotCentre);
    Color panel = h.pentagon ? Mix(Hex(0xB8860B), Hex(0xE0A82E), dome)
                             : Mix(Hex(0xF2C230), Hex(0xFFF1A8), dome);
    return Stitched(panel, Hex(0x7A5200), h.edge);
}

// Decorations around the panel centres: `shape(local, isBig, index)` returns a colour or
// transparent; a local unit is one radian at the centre.
template <class Shape>
Color Decorated(Vec3 d, Color ground, Shape&& shape) {
    const Panels& p = BallPanels();
    float best = -2;
    bool big = true;
    int idx = 0;
    for (size_t i = 0; i < p.pent.size(); ++i)
        if (Dot(d, p.pent[i]) > best) best = Dot(d, p.pent[i]), big = true, idx = int(i);
    for (size_t i = 0; i < p.hex.size(); ++i)
        if (Dot(d, p.hex[i]) * 1.03f > best)
            best = Dot(d, p.hex[i]) * 1.03f, big = false, idx = int(i);
    Vec3 c = big ? p.pent[idx] : p.hex[idx];
    Color top = shape(Local(d, c), big, idx);
    return Over(ground, top);
}

// Blend helper: coverage of a distance (radians) with a one-pixel edge.
float Cover(float dRad) {
    return Clamp01(0.5f - dRad * kPxPerRad);
}

Color Layer(Color under, Color over, float cover) {
    return Over(under, over, cover);
}

Color FlowerBall(Vec3 d) {
    static const Color petals[] = {Hex(0xFF5C8A), Hex(0xFF8FB1), Hex(0xE53935), Hex(0xFFB3C7)};
    Color ground = Mix(Hex(0xFFF4F8), Hex(0xFFE3EE), 0.5f + 0.5f * d.y);
    return Decorated(d, ground, [&](Vec2 q, bool big, int i) {
        Color c{0, 0, 0, 0};
        if (big) {
            float r = 0.30f;
            c = Layer(c, Hex(0x7A2240), Cover(SdFlower(q, {0, 0}, r, 5, r * 0.62f) - 0.012f));
            c = Layer(c, petals[i % 4], Cover(SdFlower(q, {0, 0}, r, 5, r * 0.62f)));
            c = Layer(c, Hex(0xFFD54F), Cover(SdCircle(q, {0, 0}, r * 0.26f)));
            c = Layer(c, Hex(0xFFF3B0), Cover(SdCircle(q, {-0.02f, -0.02f}, r * 0.1f)));
        } else {
            float r = 0.13f;
            Color leaf = Hex(0x5CBF60);
            for (int k = 0; k < 3; ++k) {
                Vec2 tip = Rotate({0, -r * 1.5f}, k * 120.0f + i * 17.0f);
                c = Layer(c, leaf, Cover(SdLeaf(q, {0, 0}, tip, r * 0.7f)));
            }
            c = Layer(c, Hex(0xFFFFFF), Cover(SdCircle(q, {0, 0}, r * 0.35f)));
        }
        return c;
    });
}

Color StarBall(Vec3 d) {
    Color ground = Mix(Hex(0x101A4F), Hex(0x2A3E9E), 0.5f + 0.5f * d.y);
    // Tiny far stars from a hash of the direction cell.
    Vec3 g = d * 60.0f;
    // Unsigned products: the hash wraps on purpose.
    uint32_t h = uint32_t(int(std::floor(g.x))) * 73856093u ^
                 uint32_t(int(std::floor(g.y))) * 19349663u ^
                 uint32_t(int(std::floor(g.z))) * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    if ((h & 255) < 6) ground = Mix(ground, Hex(0xFFFFFF), 0.75f);
    return Decorated(d, ground, [&](Vec2 q, bool big, int i) {
        Color c{0, 0, 0, 0};
        float r = big ? 0.30f : 0.13f;
        float rot = -90 + i * 23.0f;
        auto star = StarPoints({0, 0}, r, r * 0.45f, 5, rot);
        float sd = SdPolygon(q, star);
        Color fill = big ? Hex(0xFFD23F) : Hex(0xFFFFFF);
        c = Layer(c, Hex(0xFFF6C8, 0.35f), Cover(sd - 0.05f));  // glow
        c = Layer(c, big ? Hex(0xE08A00) : Hex(0x9FB4FF), Cover(sd - 0.012f));
        c = Layer(c, fill, Cover(sd));
        return c;
    });
}

Color Rainbow(Vec3 d) {
    static const Color bands[] = {Hex(0xE53935), Hex(0xFB8C00), Hex(0xFDD835), Hex(0x43A047),
                                  Hex(0x1E88E5), Hex(0x3949AB), Hex(0x8E24AA)};
    float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    float lon = std::atan2(d.z, d.x);
    float t = (kPi / 2 - lat) / kPi * 7 + 0.18f * std::sin(3 * lon);  // wavy bands
    int b = std::clamp(int(std::floor(t)), 0, 6);
    float f = t - std::floor(t);
    float edge = std::min(f, 1 - f) / 7 * kPi;  // radians to the band edge
    Color c = Shade(bands[b], 0.12f * std::sin(f * kPi) - 0.04f);
    if (t > 0.3f && t < 6.7f) c = Mix(c, Hex(0xFFFFFF), Clamp01(1.8f - edge * kPxPerRad));
    return c;
}

Color BeachBall(Vec3 d) {
    static const Color gores[] = {Hex(0xE53935), Hex(0xFFFFFF), Hex(0x1E88E5),
                                  Hex(0xFDD835), Hex(0x43A047), Hex(0xFF8A1A)};
    float lon = std::atan2(d.z, d.x) + kPi;
    float k = lon / (2 * kPi) * 6;
    int g = int(std::floor(k)) % 6;
    float f = k - std::floor(k);
    float coslat = std::sqrt(std::max(0.0f, 1 - d.y * d.y));
    float seam = std::min(f, 1 - f) * (2 * kPi / 6) * coslat;
    float next = f < 0.5f ? float((g + 5) % 6) : float((g + 1) % 6);
    Color c = Mix(gores[g], gores[int(next)], Clamp01(0.5f - seam * kPxPerRad) * 0.5f);
    // Stretched-vinyl sheen across each gore.
    c = Shade(c, 0.10f * std::sin(f * kPi) - 0.03f);
    float polar = std::acos(std::fabs(d.y));  // radians from the nearest pole
    c = Mix(c, Hex(0x8C8C8C), Clamp01(1.5f - std::fabs(polar - 0.30f) * kPxPerRad));
    c = Mix(c, Hex(0xFFFFFF), Clamp01(0.5f - (polar - 0.285f) * kPxPerRad));
    return c;
}

Color SunflowerBall(Vec3 d) {
    const Panels& p = BallPanels();
    int idx = 0;
    for (size_t i = 1; i < p.pent.size(); ++i)
        if (Dot(d, p.pent[i]) > Dot(d, p.pent[idx])) idx = int(i);
    Vec2 q = Local(d, p.pent[idx]);
    Color c =
        Mix(Hex(0x4CAF50), Hex(0x7CC44F), 0.5f + 0.5f * std::sin(q.x * 18) * std::sin(q.y * 18));
    float r = 0.50f, rot = idx * 11.0f;
    if (Length(q) > r + 0.05f) return c;
    float outer = SdFlower(q, {0, 0}, r, 14, r * 0.30f, rot);
    float inner = SdFlower(q, {0, 0}, r * 0.82f, 14, r * 0.28f, rot + 360.0f / 28);
    c = Layer(c, Hex(0x2E7D32), Cover(outer - 0.014f));
    c = Layer(c, Hex(0xFFC107), Cover(outer));
    c = Layer(c, Hex(0xFFA000), Cover(inner - 0.010f));
    c = Layer(c, Hex(0xFFD54F), Cover(inner));
    float disc = SdCircle(q, {0, 0}, r * 0.36f);
    c = Layer(c, Hex(0x3E2415), Cover(disc - 0.012f));
    Color seeds = Hex(0x6D4C41);
    float dots = std::sin(q.x * 90) * std::sin(q.y * 90);
    if (dots > 0.3f) seeds = Hex(0x8D6E63);
    c = Layer(c, seeds, Cover(disc));
    return c;
}

}  // namespace

Canvas BallTexture(int index) {
    static std::vector<Canvas> cache(kBallCount);  // the store pictures reuse the surfaces
    Canvas& c = cache[index];
    if (c.Width()) return c;
    switch (index) {
        case 0:
            c = PaintSphere(Classic);
            break;
        case 1:
            c = PaintSphere(FlowerBall);
            break;
        case 2:
            c = PaintSphere(Rainbow);
            break;
        case 3:
            c = PaintSphere(StarBall);
            break;
        case 4:
            c = PaintSphere(Gold);
            break;
        case 5:
            c = PaintSphere(BeachBall);
            break;
        default:
            c = PaintSphere(SunflowerBall);
            break;
    }
    return c;
}

void AddBalls(std::vector<Asset>& out) {
    for (int i = 0; i < kBallCount; ++i)
        out.push_back({"Textures/Balls/ball" + std::to_string(i), kW, kH, Expect::Varied,
                       [i] { return BallTexture(i); }});
}

}  // namespace art
