// Particle sprites and ground decals. Sprites are mostly white or pale so particle systems can
// tint them; the ones whose colour is their point (leaf, confetti, landing marker) are coloured.
#include "Art.h"

namespace art {
namespace {

Canvas Shadow() {
    const int S = 128;
    Canvas cv(S, S);
    Paint(cv, [&](Vec2 p) {
        float d = Length(p - Vec2{64, 64}) / 62.0f;
        // Alpha is 0.75 at the centre, about 0.47 at half radius and zero from 62 px out. The test
        // on d also keeps pow from getting a negative base, which would give NaN.
        float a = d >= 1 ? 0 : std::pow(1 - d * d, 1.6f) * 0.75f;
        return Color{0, 0, 0, a};
    });
    return cv;
}

Canvas Spark() {
    const int S = 64;
    Vec2 c{32, 32};
    Canvas cv(S, S);
    Paint(cv, [&](Vec2 p) {
        float d = Length(p - c) / 30.0f;
        float glow = std::exp(-d * d * 7.0f) + 0.5f * std::exp(-d * d * 40.0f);
        // Each term peaks along one axis through the centre, which makes a four-pointed cross. The
        // power of 1 - d below fades the rays to nothing at 30 px.
        float ray = std::exp(-std::fabs(p.x - c.x) * 0.7f) + std::exp(-std::fabs(p.y - c.y) * 0.7f);
        float a = Clamp01(glow + ray * std::pow(Clamp01(1 - d), 1.5f));
        // The glow's exponential never quite reaches zero, so alpha is cut off at d = 1 to keep
        // the corners clear.
        return Color{1, 0.97f, 0.85f, a * (d < 1 ? 1 : 0)};
    });
    return cv;
}

Canvas StarSprite() {
    const int S = 64;
    Vec2 c{32, 33};
    Canvas cv(S, S);
    FillCircle(cv, c, 30, Radial{c, 30, {{0, Hex(0xFFF8D0, 0.6f)}, {1, Hex(0xFFF8D0, 0)}}});
    auto pts = StarPoints(c, 27, 11, 5);
    // Taking 1.5 off the distance moves the edge out by 1.5 px. The gradient star painted next
    // covers the middle and leaves this amber as a rim, so the order matters.
    Fill(
        cv, BoundsOf(pts, 2), [&](Vec2 p) { return SdPolygon(p, pts) - 1.5f; },
        Solid{Hex(0xFFB300)});
    FillPolygon(
        cv, pts,
        Radial{
            c + Vec2{-4, -6}, 26, {{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xFFF176)}, {1, Hex(0xFFD54F)}}});
    return cv;
}

Canvas Smoke() {
    // A puff: a few overlapping soft balls, lit from above, with a little noise in the alpha.
    const int S = 128;
    Canvas cv(S, S);
    ValueNoise n(31);
    const Vec2 balls[] = {{64, 70}, {44, 74}, {84, 74}, {54, 52}, {76, 54}};
    const float radii[] = {34, 24, 24, 24, 22};
    Paint(cv, [&](Vec2 p) {
        // Starts far away so that the first ball replaces it; each later ball melts into the shape
        // so far.
        float d = 1e9f;
        for (int i = 0; i < 5; ++i) d = SmoothUnion(d, SdCircle(p, balls[i], radii[i]), 10);
        // With d negative inside, the first factor is 0.45 on the outline, full from 6.6 px inside
        // and zero from 5.4 px outside. The noise factor passes 1 when the noise is above 0.75,
        // hence the second clamp.
        float a =
            Clamp01(-d / 12.0f + 0.45f) * (0.7f + 0.4f * n.Fbm(p.x / 14.0f, p.y / 14.0f, 0, 0, 3));
        // Brightness is 1 down to y = 30 and falls to 0.8 at y = 100.
        float shade = 0.80f + 0.20f * Clamp01((100 - p.y) / 70.0f);
        return Color{shade, shade, std::min(1.0f, shade * 1.03f), Clamp01(a)};
    });
    return cv;
}

Canvas Confetti() {
    const int S = 64;
    Canvas cv(S, S);
    static const uint32_t colours[] = {0xE53935, 0xFDD835, 0x1E88E5, 0x43A047, 0xEC407A, 0xFB8C00};
    // The fixed seed gives the same scatter on each run. Adding, removing or reordering draws from
    // rng moves the pieces that follow.
    Rng rng(5);
    for (int i = 0; i < 9; ++i) {
        Vec2 c{rng.Uniform(10, 54), rng.Uniform(10, 54)};
        float ang = rng.Uniform(0, 180);
        Color col = Hex(colours[i % 6]);
        // Pieces 2, 5 and 8 are dots, and the other six are paper slips.
        if (i % 3 == 2) {
            FillCircle(cv, c, 4.5f, col);
        } else {
            Fill(
                cv, Around(c, 10),
                [&](Vec2 p) {
                    // The sample point is turned back by the angle, so the slip can be measured as
                    // an upright rectangle. Its half size of 7 by 3 reaches about 7.6 px from the
                    // centre at any angle, inside the 10 px box.
                    return SdRoundRect(Rotate(p - c, -ang), {0, 0}, {7, 3}, 1);
                },
                Solid{col});
            Fill(
                cv, Around(c, 10),
                [&](Vec2 p) {
                    // A highlight in the slip's own turned frame, from y = -2.2 to -0.6, so it
                    // stays along one long side whatever the angle.
                    return SdRoundRect(Rotate(p - c, -ang), {0, -1.4f}, {6, 0.8f}, 0.5f);
                },
                Solid{Hex(0xFFFFFF, 0.45f)});
        }
    }
    return cv;
}

Canvas LeafSprite() {
    const int S = 64;
    Canvas cv(S, S);
    Vec2 base{14, 52}, tip{54, 10};
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdLeaf(p, base, tip, 28) - 1.5f; },
        Solid{Hex(0x8D4A12)});
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdLeaf(p, base, tip, 28); },
        Linear{base, tip, {{0, Hex(0xE65100)}, {0.5f, Hex(0xFB8C00)}, {1, Hex(0xFFCA28)}}});
    // The stem follows the line from base to tip, starting outside the blade and stopping short of
    // the tip.
    Line(cv, {8, 58}, {47, 17}, 2.2f, Hex(0x8D4A12));
    for (float t : {0.3f, 0.5f, 0.7f}) {
        // Veins leave the midrib at these fractions and lean back toward the base: t = 0.5 gives
        // (34, 31), with ends at (25, 29) and (36, 40).
        Vec2 m = base + (tip - base) * t;
        Line(cv, m, m + Vec2{-9, -2}, 1.4f, Hex(0xA0521A));
        Line(cv, m, m + Vec2{2, 9}, 1.4f, Hex(0xA0521A));
    }
    return cv;
}

Canvas SnowflakeSprite() {
    const int S = 64;
    Vec2 c{32, 32};
    Canvas cv(S, S);
    FillCircle(cv, c, 30, Radial{c, 30, {{0, Hex(0xDDEEFF, 0.5f)}, {1, Hex(0xDDEEFF, 0)}}});
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdSnowflake(p, c, 27, 2.6f) - 1.2f; },
        Solid{Hex(0x9CC3EA)});
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdSnowflake(p, c, 27, 2.6f); }, Solid{Hex(0xFFFFFF)});
    return cv;
}

Canvas LightningSprite() {
    const int S = 128;
    // This canvas only supplies the shape for the glow; the visible bolt is painted afresh on cv,
    // over the glow.
    Canvas bolt(S, S);
    auto pts = BoltPoints({64, 14}, {64, 114}, 64);
    FillPolygon(bolt, pts, Hex(0xFFFFFF), 2);
    Canvas cv(S, S);
    Canvas glow = ShadowOf(bolt, Hex(0x4FC3F7), 9, 0, 0);
    cv.Composite(glow, 0, 0);
    // The second pass strengthens the glow without spreading it further.
    cv.Composite(glow, 0, 0);
    FillPolygon(cv, pts, Hex(0xFFB300), 2);
    FillPolygon(
        cv, pts,
        Linear{
            {64, 14}, {64, 114}, {{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xFFF176)}, {1, Hex(0xFFD54F)}}});
    return cv;
}

Canvas Swirl() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    // Three spiral arms of wind, thick at the rim and thin toward the eye.
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 60; ++i) {
            float t = i / 60.0f;
            float r = 6 + 44 * t;
            // The radius grows from 6 to 50 while the arm turns 300 degrees. Halfway along arm 1,
            // t = 0.5 gives radius 28 at 120 + 150 = 270 degrees.
            pts.push_back(Polar(c, r, arm * 120.0f + t * 300.0f));
        }
        // One stroke takes a single width and fill, so each arm is drawn as 60 short segments,
        // widening from 2 to about 7.9 and growing more opaque outward. The blur afterwards
        // softens the steps between them.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            float t = i / 60.0f;
            float w = 2 + 6 * t;
            Color col = Hex(0xF2F5F8, 0.25f + 0.6f * t);
            StrokePolyline(cv, {pts[i], pts[i + 1]}, w, Solid{col});
        }
    }
    Blur(cv, 1.2f);
    return cv;
}

Canvas LandMark() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    // Each ring is a pale band with a narrower red one on top, so the pale colour must go first to
    // show as a border.
    FillRing(cv, c, 56, 9, Hex(0xFFFFFF, 0.95f));
    FillRing(cv, c, 56, 4, Hex(0xFF5252));
    FillRing(cv, c, 34, 7, Hex(0xFFFFFF, 0.9f));
    FillRing(cv, c, 34, 3, Hex(0xFF5252));
    for (int k = 0; k < 4; ++k) {
        // The ticks run from radius 44 to the image edge at 64, crossing the outer ring, and are
        // drawn after it to lie on top.
        Vec2 a = Polar(c, 44, k * 90.0f), b = Polar(c, 64, k * 90.0f);
        StrokePolyline(cv, {a, b}, 5, Solid{Hex(0xFFFFFF, 0.95f)});
    }
    FillCircle(cv, c, 10, Hex(0xFFD54F));
    FillCircle(cv, c, 5, Hex(0xFF5252));
    return cv;
}

Canvas PlayerMark() {
    // White so each team's marker material can tint it: a ring with a pointer toward +u.
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    // A grey backing, slightly larger than the white mark drawn over it, stays darker than the
    // white under a tint. Ring and arrow are joined into one distance because they overlap near x
    // = 102 to 104, where two separate fills at 0.8 alpha would show a denser patch.
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            float ring = SdRing(p, c, 44, 6);
            float arrow = SdPolygon(p, {{104, 64}, {84, 48}, {84, 80}});
            return Union(ring, arrow);
        },
        Solid{Hex(0x9E9E9E, 0.8f)}, 5.0f);
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            float ring = SdRing(p, c, 44, 4.5f);
            float arrow = SdPolygon(p, {{100, 64}, {86, 52}, {86, 76}});
            return Union(ring, arrow);
        },
        Solid{Hex(0xFFFFFF)});
    FillRing(cv, c, 30, 2, Hex(0xFFFFFF, 0.45f));
    return cv;
}

}  // namespace

// Registers the sprites without drawing them: each entry keeps a plain function pointer to call
// later. The sizes here repeat the S inside each draw function, so change both together. A new
// sprite must leave its corners transparent to suit ClearCorners.
void AddEffects(std::vector<Asset>& out) {
    auto add = [&](const char* name, int w, int h, Canvas (*f)()) {
        out.push_back({std::string("Textures/FX/") + name, w, h, Expect::ClearCorners, f});
    };
    add("shadow", 128, 128, Shadow);
    add("spark", 64, 64, Spark);
    add("star", 64, 64, StarSprite);
    add("smoke", 128, 128, Smoke);
    add("confetti", 64, 64, Confetti);
    add("leaf", 64, 64, LeafSprite);
    add("snowflake", 64, 64, SnowflakeSprite);
    add("lightning", 128, 128, LightningSprite);
    add("swirl", 128, 128, Swirl);
    add("landmark", 128, 128, LandMark);
    add("playermark", 128, 128, PlayerMark);
}

}  // namespace art
