// The local advertising service's pictures: the backdrop of the power-up showcase that plays as
// a rewarded video, and the splash card shown while a match loads.
#include <tuple>

#include "Art.h"
#include "StrokeFont.h"

namespace art {
namespace {

/// Night stadium: a deep sky with floodlight beams over a striped pitch. The showcase animates
/// the ball and its power-up in front of it, so the middle is kept calm.
Canvas ShowcaseBackdrop() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) {
        return Gradient({{0, Hex(0x0B1030)}, {0.55f, Hex(0x2A1B5C)}, {0.62f, Hex(0x3C2A78)}},
                        p.y / H);
    });
    Rng rng(41);
    for (int i = 0; i < 70; ++i) {
        Vec2 c{rng.Uniform(0, W), rng.Uniform(0, H * 0.5f)};
        FillCircle(cv, c, rng.Uniform(0.8f, 2.2f), Hex(0xFFFFFF, rng.Uniform(0.35f, 0.9f)));
    }
    // Floodlight beams from four masts, fanned toward the pitch.
    for (float x : {90.0f, 330.0f, 694.0f, 934.0f}) {
        Vec2 top{x, 70};
        float spread = x < 512 ? 1.0f : -1.0f;
        FillPolygon(cv, {top, {x + spread * 420, 330}, {x + spread * 180, 330}},
                    Linear{{x, 70}, {x, 330}, {{0, Hex(0xFFF6C8, 0.32f)}, {1, Hex(0xFFF6C8, 0)}}});
        FillCircle(
            cv, top, 34,
            Radial{top,
                   34,
                   {{0, Hex(0xFFFBE0, 1)}, {0.4f, Hex(0xFFF2A8, 0.7f)}, {1, Hex(0xFFF2A8, 0)}}});
        FillRoundRect(cv, {x, 200}, {4, 130}, 2, Hex(0x1A1A2E));
    }
    // Pitch in perspective: stripes that widen toward the viewer.
    for (int y = 330; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float depth = (y - 330.0f) / (H - 330.0f);
            float u = (x - 512.0f) / (0.35f + depth) / 90.0f;
            bool light = (int(std::floor(u)) & 1) == 0;
            Color g = light ? Hex(0x2E8B3E) : Hex(0x25753A);
            cv.At(x, y) = Shade(g, -0.45f * (1 - depth));
        }
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return std::fabs(p.y - 420) - 2.5f; },
        Solid{Hex(0xFFFFFF, 0.55f)});
    return cv;
}

/// The splash card: the game's name on a sunny sky with flowers along the bottom.
Canvas SplashCard() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) {
        return Gradient({{0, Hex(0xFF9A56)}, {0.5f, Hex(0xFFC46B)}, {1, Hex(0xFFE9A8)}}, p.y / H);
    });
    FillCircle(cv, {512, 520}, 420,
               Radial{{512, 520}, 420, {{0, Hex(0xFFFFFF, 0.55f)}, {1, Hex(0xFFFFFF, 0)}}});
    Rng rng(7);
    const uint32_t petals[] = {0xE53935, 0xFFFFFF, 0xEC407A, 0x8E44AD, 0x1E6FD9};
    for (int i = 0; i < 22; ++i) {
        Vec2 c{rng.Uniform(20, W - 20), rng.Uniform(430, 500)};
        float r = rng.Uniform(18, 30);
        Fill(
            cv, Around(c, r), [&](Vec2 p) { return SdFlower(p, c, r, 5, r * 0.5f); },
            Solid{Hex(petals[i % 5])});
        FillCircle(cv, c, r * 0.3f, Hex(0xFFD23F));
    }
    // Title in the stroke font: dark outline, white rim, warm face.
    for (auto [text, centre, cap] : {std::tuple{"FLOWER CUP", Vec2{512, 190}, 110.0f},
                                     std::tuple{"SCHOOL FOOTBALL", Vec2{512, 320}, 44.0f}}) {
        float width = TextWidth(text, cap, 0.5f);
        if (width > 700) cap *= 700 / width;  // inside the part a 16:9 screen keeps
        TextLayout t = LayoutCentred(text, centre, cap, 0.5f);
        float hw = cap * 0.09f;
        Box box{t.bounds.x0 - hw - 14, t.bounds.y0 - hw - 14, t.bounds.x1 + hw + 14,
                t.bounds.y1 + hw + 14};
        Fill(
            cv, box, [&](Vec2 p) { return SdText(t, p, hw + 10); }, Solid{Hex(0x5A2A0A, 0.9f)});
        Fill(
            cv, box, [&](Vec2 p) { return SdText(t, p, hw + 5); }, Solid{Hex(0xFFFFFF)});
        Fill(
            cv, box, [&](Vec2 p) { return SdText(t, p, hw); },
            Linear{{0, t.bounds.y0}, {0, t.bounds.y1}, {{0, Hex(0xFFE066)}, {1, Hex(0xE53935)}}});
    }
    return cv;
}

}  // namespace

void AddAds(std::vector<Asset>& out) {
    out.push_back({"Textures/Ads/showcase", 1024, 512, Expect::Varied, ShowcaseBackdrop});
    out.push_back({"Textures/Ads/splash", 1024, 512, Expect::Varied, SplashCard});
}

}  // namespace art
