// Store and match-option pictures, rendered from the real ball and court textures so the
// picture always matches what is played with.
#include "Art.h"

namespace art {
namespace {

constexpr int kSize = 256;

// A lit sphere wearing the equirectangular texture, over a soft ground shadow.
Canvas BallPicture(int index) {
    Canvas tex = BallTexture(index);
    Canvas cv(kSize, kSize);
    Vec2 c{128, 120};
    const float R = 100;
    FillEllipse(cv, {128, 232}, 78, 13, 0, Hex(0x000000, 0.28f));
    Blur(cv, 5);
    const float tilt = 0.35f, spin = 0.6f;  // radians: show a little of the top
    Vec3 light = Normalize({-0.5f, 0.65f, 0.6f});
    Fill(
        cv, Around(c, R), [&](Vec2 p) { return SdCircle(p, c, R); },
        [&](Vec2 p) {
            float nx = (p.x - c.x) / R, ny = -(p.y - c.y) / R;
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            Vec3 n{nx, ny, nz};
            // View space to ball space: tip toward the viewer, then spin about the vertical axis.
            Vec3 a{n.x, n.y * std::cos(tilt) + n.z * std::sin(tilt),
                   -n.y * std::sin(tilt) + n.z * std::cos(tilt)};
            Vec3 d{a.x * std::cos(spin) - a.z * std::sin(spin), a.y,
                   a.x * std::sin(spin) + a.z * std::cos(spin)};
            float lon = std::atan2(d.z, d.x), lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
            Color t = tex.Sample((lon + kPi) / (2 * kPi) * tex.Width(),
                                 (kPi / 2 - lat) / kPi * tex.Height(), true);
            float diffuse = 0.45f + 0.6f * std::max(0.0f, Dot(n, light));
            Vec3 h = Normalize(light + Vec3{0, 0, 1});
            float shine = std::pow(std::max(0.0f, Dot(n, h)), 60.0f) * 0.55f;
            float rim = Smoothstep(0.75f, 1.0f, 1 - nz) * 0.25f;
            Color out{t.r * diffuse + shine - rim, t.g * diffuse + shine - rim,
                      t.b * diffuse + shine - rim, 1};
            return Color{Clamp01(out.r), Clamp01(out.g), Clamp01(out.b), 1};
        });
    return cv;
}

// A rounded card with the court seen from its touchline, in perspective.
Canvas CourtPicture(int index) {
    Canvas tex = CourtTexture(index).Resized(384, 192);  // pre-filtered: the card shrinks it 3-4x
    Canvas cv(kSize, kSize);
    Vec2 c{128, 128};
    FillRoundRect(cv, c + Vec2{0, 4}, {122, 118}, 28, Hex(0x000000, 0.25f), 6);
    FillRoundRect(cv, c, {120, 118}, 28, Hex(0xFFFFFF));
    Vec2 inner{112, 110};
    const float yFar = 112, yNear = 226, zNear = 1, zFar = 1.6f, halfNear = 112;
    Fill(
        cv, {c.x - inner.x, c.y - inner.y, c.x + inner.x, c.y + inner.y},
        [&](Vec2 p) { return SdRoundRect(p, c, inner, 21); },
        [&](Vec2 p) -> Color {
            if (p.y < yFar) {
                float k = Clamp01((p.y - 18) / (yFar - 18));
                if (index == 5) return Mix(Hex(0x0B1238), Hex(0x2B3F7A), k);  // night match
                if (index == 4) return Mix(Hex(0xAFC3D6), Hex(0xEEF3F8), k);  // snowy sky
                return Mix(Hex(0x7FCBFF), Hex(0xE3F5FF), k);
            }
            float s = (p.y - yFar) / (yNear - yFar);
            float z = 1 / (1 / zFar + (1 / zNear - 1 / zFar) * s);
            float half = halfNear * zNear / z;
            float u = (p.x - c.x) / half * 0.5f + 0.5f;
            float v = (z - zNear) / (zFar - zNear);
            if (u < 0 || u > 1) return Hex(0x5D8A4A);  // beyond the pitch
            Color t = tex.Sample(u * tex.Width(), (1 - v) * tex.Height());
            return Shade(t, -0.12f * v);
        });
    return cv;
}

constexpr Color kInk = {0.13f, 0.11f, 0.16f, 1};

// The lock (on the red that the store also gives a price the balance cannot pay) or the tick,
// as a badge in the lower-right corner of a picture: the store draws the mark over the picture in
// the same rectangle, and the picture stays visible.
Canvas MarkBadge(bool owned) {
    Canvas cv(kSize, kSize);
    Canvas badge(kSize, kSize);
    const Vec2 c{196, 196};
    if (!owned) {
        FillCircle(badge, c, 50, Hex(0xFFFFFF));
        FillCircle(badge, c, 45,
                   Linear{{0, 150}, {0, 242}, {{0, Hex(0xEF5350)}, {1, Hex(0xB71C1C)}}});
    }
    Canvas icon = (owned ? CheckedIcon() : LockIcon()).Resized(owned ? 104 : 84, owned ? 104 : 84);
    badge.Composite(icon, int(c.x) - icon.Width() / 2,
                    int(c.y) - icon.Height() / 2 - (owned ? 0 : 2));
    cv.Composite(ShadowOf(badge, Hex(0x000000, 0.35f), 4, 0, 3), 0, 0);
    cv.Composite(badge, 0, 0);
    return cv;
}

// A round blue face with a white chevron pointing left or right.
Canvas Arrow(bool next) {
    const int S = 128;
    const Vec2 c{64, 64};
    Canvas cv(S, S);
    FillCircle(cv, c + Vec2{0, 3}, 58, Hex(0x000000, 0.25f), 3);
    FillCircle(cv, c, 58, Hex(0xFFFFFF));
    FillCircle(cv, c, 52, Linear{{0, 12}, {0, 116}, {{0, Hex(0x6FD0FF)}, {1, Hex(0x1662B0)}}});
    const float s = next ? 1.0f : -1.0f;
    StrokePolyline(cv, {c + Vec2{-12 * s, -26}, c + Vec2{14 * s, 0}, c + Vec2{-12 * s, 26}}, 16,
                   Solid{Hex(0xFFFFFF)});
    return cv;
}

// A wrapped present; once given, it carries the tick badge.
Canvas Gift(bool given) {
    Canvas cv(kSize, kSize);
    Canvas box(kSize, kSize);
    const Color red = Hex(0xE53935), ribbon = Hex(0xFFD54F);
    FillOutlined(
        box, Whole(box),
        [&](Vec2 p) {
            return SdRoundRect(p, {128, 166}, {84, 64}, 10);
        },
        Linear{{0, 100}, {0, 232}, {{0, Shade(red, 0.1f)}, {1, Shade(red, -0.2f)}}}, kInk, 5);
    FillOutlined(
        box, Whole(box),
        [&](Vec2 p) {
            return SdRoundRect(p, {128, 96}, {98, 24}, 8);
        },
        Linear{{0, 72}, {0, 120}, {{0, Shade(red, 0.25f)}, {1, red}}}, kInk, 5);
    FillRoundRect(box, {128, 166}, {16, 62}, 2, ribbon);
    FillRoundRect(box, {128, 96}, {16, 22}, 2, ribbon);
    for (float s : {-1.0f, 1.0f})
        FillOutlined(
            box, Whole(box),
            [&](Vec2 p) {
                return SdEllipseRot(p, {128 + s * 30, 56}, 34, 16, s * -25);
            },
            Solid{ribbon}, kInk, 4);
    FillCircle(box, {128, 66}, 14, Shade(ribbon, -0.15f));
    cv.Composite(ShadowOf(box, Hex(0x000000, 0.3f), 4, 0, 4), 0, 0);
    cv.Composite(box, 0, 0);
    if (given) cv.Composite(MarkBadge(true), 0, 0);
    return cv;
}

}  // namespace

// The shop's backdrop: a soft sky-to-cream wash with a faint scatter of flowers. The screen draws
// it translucent over the scene, so it must read as a veil, not as a second landscape.
Canvas Backdrop() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) {
        return Gradient({{0, Hex(0xB9E3FF)}, {0.55f, Hex(0xE6F4FF)}, {1, Hex(0xFFF1D9)}}, p.y / H);
    });
    Rng rng(23);
    for (int i = 0; i < 40; ++i) {
        const Vec2 c{rng.Uniform(0, float(W)), rng.Uniform(0, float(H))};
        const float r = rng.Uniform(10, 22);
        Fill(
            cv, Around(c, r * 1.3f), [&](Vec2 p) { return SdFlower(p, c, r, 5, r * 0.45f); },
            Solid{Hex(0xFFFFFF, 0.35f)});
    }
    return cv;
}

void AddStore(std::vector<Asset>& out) {
    out.push_back({"Textures/Store/back", 1024, 512, Expect::Varied, Backdrop});
    for (int i = 0; i < kBallCount; ++i)
        out.push_back({"Textures/Store/ball" + std::to_string(i), kSize, kSize,
                       Expect::ClearCorners, [i] { return BallPicture(i); }});
    for (int i = 0; i < kCourtCount; ++i)
        out.push_back({"Textures/Store/court" + std::to_string(i), kSize, kSize,
                       Expect::ClearCorners, [i] { return CourtPicture(i); }});
    out.push_back({"Textures/Store/lock", kSize, kSize, Expect::ClearCorners,
                   [] { return MarkBadge(false); }});
    out.push_back({"Textures/Store/checked", kSize, kSize, Expect::ClearCorners,
                   [] { return MarkBadge(true); }});
    out.push_back(
        {"Textures/Store/prev", 128, 128, Expect::ClearCorners, [] { return Arrow(false); }});
    out.push_back(
        {"Textures/Store/next", 128, 128, Expect::ClearCorners, [] { return Arrow(true); }});
    out.push_back(
        {"Textures/Store/gift", kSize, kSize, Expect::ClearCorners, [] { return Gift(false); }});
    out.push_back({"Textures/Store/gift_given", kSize, kSize, Expect::ClearCorners,
                   [] { return Gift(true); }});
}

}  // namespace art
