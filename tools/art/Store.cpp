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

}  // namespace

void AddStore(std::vector<Asset>& out) {
    for (int i = 0; i < kBallCount; ++i)
        out.push_back({"Textures/Store/ball" + std::to_string(i), kSize, kSize,
                       Expect::ClearCorners, [i] { return BallPicture(i); }});
    for (int i = 0; i < kCourtCount; ++i)
        out.push_back({"Textures/Store/court" + std::to_string(i), kSize, kSize,
                       Expect::ClearCorners, [i] { return CourtPicture(i); }});
}

}  // namespace art
