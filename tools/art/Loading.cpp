// The loading screen: a sunny schoolyard pitch behind the progress bar, and the bar's fill.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

/// The schoolyard at kick-off: sky, the school behind a fence, the pitch with its centre circle
/// and a ball on the spot. The lower part darkens, where the caption and the bar sit.
Canvas LoadingBackground() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) {
        return Gradient({{0, Hex(0x5BB5F0)}, {0.45f, Hex(0xBFE6FF)}}, p.y / (H * 0.45f));
    });
    Rng rng(23);
    for (int i = 0; i < 7; ++i) {  // clouds
        Vec2 c{rng.Uniform(40, W - 40), rng.Uniform(30, 120)};
        for (int k = 0; k < 4; ++k)
            FillCircle(cv, c + Vec2{float(k) * 22 - 33, float((k % 2) * 8)}, rng.Uniform(18, 28),
                       Hex(0xFFFFFF, 0.85f));
    }
    // The school: a long building with rows of windows and a clock over the door.
    FillRoundRect(cv, {512, 168}, {330, 52}, 4, Hex(0xF2D6B3));
    FillPolygon(cv, {{172, 118}, {852, 118}, {812, 96}, {212, 96}}, Hex(0xB5533C));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 16; ++col) {
            float x = 205 + float(col) * 41, y = 140 + float(row) * 38;
            if (std::fabs(x - 512) < 30) continue;
            FillRoundRect(cv, {x, y}, {12, 11}, 2, Hex(0x6FA8DC));
            FillRoundRect(cv, {x, y - 4}, {12, 3}, 1, Hex(0xFFFFFF, 0.5f));
        }
    FillRoundRect(cv, {512, 196}, {20, 24}, 3, Hex(0x7A4A2A));
    FillCircle(cv, {512, 132}, 13, Hex(0xFFFFFF));
    FillRing(cv, {512, 132}, 13, 2, Hex(0x5A3A2A));
    Line(cv, {512, 132}, {512, 124}, 2, Hex(0x333333));
    Line(cv, {512, 132}, {518, 134}, 2, Hex(0x333333));
    // Trees either side, then the fence.
    for (float x : {60.0f, 120.0f, 900.0f, 965.0f}) {
        FillRoundRect(cv, {x, 200}, {6, 24}, 2, Hex(0x6B4226));
        FillCircle(cv, {x, 165}, 38, Hex(0x3E9B4F));
        FillCircle(cv, {x - 14, 155}, 22, Hex(0x52B463));
    }
    for (int x = 0; x < W; x += 16)
        FillRoundRect(cv, {float(x) + 4, 214}, {2, 12}, 1, Hex(0xEDEDED));
    Line(cv, {0, 208}, {float(W), 208}, 2, Hex(0xEDEDED));
    // The pitch in perspective: stripes widening toward the viewer.
    for (int y = 224; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float depth = (y - 224.0f) / (H - 224.0f);
            float u = (x - 512.0f) / (0.3f + depth) / 80.0f;
            bool light = (int(std::floor(u)) & 1) == 0;
            cv.At(x, y) = Shade(light ? Hex(0x4CAF50) : Hex(0x43A047), -0.15f * (1 - depth));
        }
    // Halfway line and centre circle (an ellipse, seen from the stand).
    Line(cv, {512, 224}, {512, float(H)}, 4, Hex(0xFFFFFF, 0.8f));
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            return std::fabs(SdEllipse(p, {512, 330}, 170, 52)) - 2.5f;
        },
        Solid{Hex(0xFFFFFF, 0.8f)});
    // The ball on the spot with its shadow.
    FillEllipse(cv, {522, 346}, 30, 8, 0, Hex(0x000000, 0.3f));
    FillCircle(cv, {512, 322}, 26, Hex(0xFFFFFF));
    for (Vec2 c : {Vec2{512, 322}, Vec2{496, 308}, Vec2{530, 310}, Vec2{500, 338}, Vec2{527, 337}})
        FillPolygon(cv, RegularPolygon(c, c.x == 512 && c.y == 322 ? 8.0f : 5.0f, 5),
                    Hex(0x222222));
    FillCircle(cv, {503, 312}, 7, Hex(0xFFFFFF, 0.6f));
    // Darken the bottom for the caption and the bar.
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return 360.0f - p.y; },
        Linear{{0, 360}, {0, float(H)}, {{0, Hex(0x0A1F10, 0)}, {1, Hex(0x0A1F10, 0.75f)}}});
    return cv;
}

/// The bar's fill: warm gold with a light top edge and slanted stripes.
Canvas LoadingBar() {
    const int W = 256, H = 32;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) {
        Color c =
            Gradient({{0, Hex(0xFFE27A)}, {0.5f, Hex(0xFFB300)}, {1, Hex(0xE07B00)}}, p.y / H);
        float stripe = std::fmod(p.x + p.y + 1000.0f, 24.0f);
        if (stripe < 10) c = Shade(c, 0.12f);
        return c;
    });
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return p.y - 6.0f; }, Solid{Hex(0xFFFFFF, 0.35f)});
    return cv;
}

}  // namespace

void AddLoading(std::vector<Asset>& out) {
    out.push_back({"Textures/Loading/background", 1024, 512, Expect::Varied, LoadingBackground});
    out.push_back({"Textures/Loading/bar", 256, 32, Expect::Varied, LoadingBar});
}

}  // namespace art
