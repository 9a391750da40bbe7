// HUD, touch controls, menu frames and the match's picture texts.
#include "Art.h"
#include "StrokeFont.h"

namespace art {
namespace {

constexpr Color kWhite = {1, 1, 1, 1};
// Components run from 0 to 1. This near-black serves as the dark outline throughout, so a change
// here alters balls, locks, letters and the cup together.
constexpr Color kInk = {0.13f, 0.11f, 0.16f, 1};

// A glossy round face: darker rim, vertical gradient, a soft highlight across the top.
void RoundFace(Canvas& cv, Vec2 c, float r, Color base, float alpha = 1.0f) {
    // The rim is what the second, 7% smaller disc leaves uncovered: about 8 pixels for a radius of
    // 120.
    FillCircle(cv, c, r, WithAlpha(Shade(base, -0.35f), alpha));
    FillCircle(cv, c, r - r * 0.07f,
               Linear{{c.x, c.y - r},
                      {c.x, c.y + r},
                      {{0, WithAlpha(Shade(base, 0.25f), alpha)},
                       {1, WithAlpha(Shade(base, -0.12f), alpha)}}});
    // The ellipse reaches from 0.81r to 0.09r above the centre, and its gradient fades to nothing
    // over almost the same span, so the highlight has no visible lower edge.
    Fill(
        cv, Around(c, r),
        [&](Vec2 p) {
            return SdEllipse(p, c + Vec2{0, -r * 0.45f}, r * 0.62f, r * 0.36f);
        },
        Linear{{c.x, c.y - r * 0.8f},
               {c.x, c.y - r * 0.1f},
               {{0, Hex(0xFFFFFF, 0.45f * alpha)}, {1, Hex(0xFFFFFF, 0)}}});
}

// Draws `icon` (painted in white onto its own layer) with a soft dark drop shadow.
template <class F>
void IconWithShadow(Canvas& cv, F&& icon) {
    // The icon gets a layer of its own so that the shadow is taken from its whole outline, not
    // from each stroke, and can be laid down before it.
    Canvas layer(cv.Width(), cv.Height());
    icon(layer);
    // Both shadow measures follow the canvas width, 4 on a 256 pixel button and 2 on a 128 pixel
    // one, so icons keep the same look at either size.
    cv.Composite(ShadowOf(layer, Hex(0x000000, 0.45f), cv.Width() / 64.0f, 0, cv.Width() / 64), 0,
                 0);
    cv.Composite(layer, 0, 0);
}

// A small football: white disc, a black centre pentagon and cut panels at the rim.
void MiniBall(Canvas& cv, Vec2 c, float r) {
    FillCircle(cv, c, r + r * 0.08f, kInk);
    FillCircle(cv, c, r, kWhite);
    FillPolygon(cv, RegularPolygon(c, r * 0.36f, 5), kInk);
    // The panels sit at -54, 18, 90, 162 and 234 degrees, 72 apart.
    for (int k = 0; k < 5; ++k) {
        float a = -90 + 36 + k * 72.0f;
        // The panel's centre lies just beyond the rim, at 1.02r, and the intersection below cuts
        // off what hangs outside the ball. Its nearest corner is at 1.02r - 0.3r = 0.72r, which is
        // where the seam drawn after it ends; change these numbers together.
        auto pent = RegularPolygon(Polar(c, r * 1.02f, a), r * 0.3f, 5, a + 180);
        Fill(
            cv, Around(c, r),
            [&](Vec2 p) { return Intersect(SdPolygon(p, pent), SdCircle(p, c, r)); }, Solid{kInk});
        Line(cv, Polar(c, r * 0.36f, a), Polar(c, r * 0.72f, a), r * 0.06f, kInk);
    }
}

// Built from the outside in, each layer covering the middle of the one before. The light comes
// from the upper left: the radial's centre, the shine and the down-right offset of the dark flower
// all have to agree on that.
Canvas Coin() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    FillCircle(cv, c, 60, Hex(0xC77700));
    FillCircle(cv, c, 56,
               Radial{c + Vec2{-18, -20},
                      90,
                      {{0, Hex(0xFFF3A0)}, {0.5f, Hex(0xFFCC33)}, {1, Hex(0xE69A00)}}});
    FillRing(cv, c, 45, 3, Hex(0xD08800));
    // Embossed flower: a dark copy a little down-right, then the lighter one.
    Fill(
        cv, Around(c, 40),
        [&](Vec2 p) {
            return SdFlower(p, c + Vec2{2, 2}, 32, 5, 22);
        },
        Solid{Hex(0xC98200)});
    // Same flower without the offset, so just a thin dark sliver of the first one stays visible on
    // the lower right.
    Fill(
        cv, Around(c, 40), [&](Vec2 p) { return SdFlower(p, c, 32, 5, 22); }, Solid{Hex(0xFFDD55)});
    FillCircle(cv, c, 9, Hex(0xE69A00));
    // Shine.
    Fill(
        cv, Around(c, 60),
        [&](Vec2 p) {
            return SdEllipseRot(p, c + Vec2{-22, -28}, 16, 6, -40);
        },
        Solid{Hex(0xFFFFFF, 0.75f)});
    return cv;
}

Canvas ScoreBar() {
    const int W = 512, H = 256;
    Canvas cv(W, H);
    // Rounded rectangles are given by centre and half size, so this one covers x 6 to 506 and y 6
    // to 250 and leaves the canvas corners clear.
    Vec2 c{256, 128}, half{250, 122};
    FillRoundRect(cv, c, half, 56, Hex(0xFFFFFF, 0.85f));
    // Seven pixels smaller on each side than the white plate, which therefore shows as a border.
    // The white also lies beneath the translucent navy, so changing it shifts the navy's tint too.
    FillRoundRect(cv, c, half - Vec2{7, 7}, 50,
                  Linear{{0, 6}, {0, 250}, {{0, Hex(0x2B4C9B, 0.78f)}, {1, Hex(0x14244F, 0.78f)}}});
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            // Shape functions are negative inside, and an intersection needs both parts negative.
            // At y = 100 the second part is -20 and the plate's shape decides; at y = 130 it is
            // +10 and nothing is painted, so the sheen ends at y = 120.
            return Intersect(SdRoundRect(p, c, half - Vec2{14, 14}, 44), p.y - 120);
        },
        Linear{{0, 14}, {0, 120}, {{0, Hex(0xFFFFFF, 0.22f)}, {1, Hex(0xFFFFFF, 0.04f)}}});
    return cv;
}

// Badge behind the "花" mark: a red blossom shape with a deep centre for white text.
Canvas MarkFlower() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    // Subtracting grow from a distance moves the shape's edge outwards by that many pixels. The
    // union with a disc of radius 42 closes the notches between the petals near the middle.
    auto shape = [&](Vec2 p, float grow) {
        return Union(SdFlower(p, c, 54, 8, 32), SdCircle(p, c, 42)) - grow;
    };
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return shape(p, 0); }, Solid{kWhite});
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return shape(p, 5); },
        Radial{c, 60, {{0, Hex(0xFF6B6B)}, {1, Hex(0xD32F2F)}}});
    FillCircle(cv, c, 36, Radial{c + Vec2{-8, -10}, 50, {{0, Hex(0xE53935)}, {1, Hex(0xB71C1C)}}});
    FillRing(cv, c, 38, 2.5f, Hex(0xFFD54F));
    return cv;
}

// Badge behind the "葵" mark: sunflower petals around a brown disc.
Canvas MarkSunflower() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    // The same petals as the next fill, grown by 1.5 pixels, so this darker tone remains as a thin
    // outline round them.
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdFlower(p, c, 56, 16, 17) - 1.5f; },
        Solid{Hex(0xE08A00)});
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdFlower(p, c, 56, 16, 17); }, Solid{Hex(0xFFC107)});
    // Sixteen petals are 22.5 degrees apart, so 11.25 turns this shorter row by half a step from
    // straight up.
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdFlower(p, c, 47, 16, 14, -90 + 11.25f); },
        Solid{Hex(0xFFE082)});
    FillCircle(cv, c, 38, Hex(0x3E2415));
    // Three pixels smaller than the dark disc under it, which leaves a dark ring between seeds and
    // petals.
    FillCircle(cv, c, 35, Radial{c + Vec2{-8, -10}, 45, {{0, Hex(0x8D5A3B)}, {1, Hex(0x5D3A1A)}}});
    return cv;
}

Canvas JoyBase() {
    const int S = 256;
    Vec2 c{128, 128};
    Canvas cv(S, S);
    FillCircle(cv, c, 124, Hex(0x0E1730, 0.35f));
    FillRing(cv, c, 119, 6, Hex(0xFFFFFF, 0.7f));
    FillRing(cv, c, 70, 2.5f, Hex(0xFFFFFF, 0.3f));
    for (int k = 0; k < 4; ++k) {
        // One arrowhead to each side, at 0, 90, 180 and 270 degrees.
        float a = k * 90.0f;
        // The tip is at radius 104 and the base corners at 86, eleven degrees to either side, so
        // the base is about 33 pixels wide and the arrow stays between the rings at 70 and 119.
        std::vector<Vec2> tri = {Polar(c, 104, a), Polar(c, 86, a - 11), Polar(c, 86, a + 11)};
        FillPolygon(cv, tri, Hex(0xFFFFFF, 0.8f), 1.5f);
    }
    return cv;
}

Canvas JoyKnob() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    FillCircle(cv, c, 61, Hex(0x000000, 0.25f), 4);
    // Covers the middle of the dark disc drawn first, of which a soft fringe about 3 pixels wide
    // is left as the shadow.
    RoundFace(cv, c, 58, Hex(0xE6ECF5), 0.95f);
    FillRing(cv, c, 30, 3, Hex(0x9AA5B8, 0.6f));
    return cv;
}

// Puts an icon on a coloured round face. The icon painter receives the layer, the centre and the
// face's radius, and measures its strokes as fractions of that radius, so it holds no pixel sizes
// of its own.
Canvas ButtonFace(Color base, void (*icon)(Canvas&, Vec2, float)) {
    const int S = 256;
    Vec2 c{128, 128};
    Canvas cv(S, S);
    // Lowered by 5, this disc reaches from y = 11 to 255 while the face covers 8 to 248, so the
    // shadow shows along the bottom and not at the top.
    FillCircle(cv, c + Vec2{0, 5}, 122, Hex(0x000000, 0.3f), 6);
    RoundFace(cv, c, 120, base);
    IconWithShadow(cv, [&](Canvas& layer) { icon(layer, c, 120); });
    return cv;
}

void PassIcon(Canvas& cv, Vec2 c, float r) {
    // A ball sent along an arc to the right.
    MiniBall(cv, c + Vec2{-r * 0.42f, r * 0.22f}, r * 0.22f);
    // Twenty steps of 6.5 degrees lead from -160 over the top to -30. The arc begins within the
    // ball and is stroked after it, so it appears to leave the ball.
    std::vector<Vec2> arc;
    for (int i = 0; i <= 20; ++i)
        arc.push_back(Polar(c + Vec2{0, r * 0.3f}, r * 0.46f, -160 + i * 6.5f));
    StrokePolyline(cv, arc, r * 0.12f, Solid{kWhite});
    // Uses the same centre, radius and final angle (-30) as the arc; if the arc's step or count
    // changes, this angle must follow or the arrowhead comes loose.
    Vec2 tip = Polar(c + Vec2{0, r * 0.3f}, r * 0.46f, -30) + Vec2{r * 0.08f, r * 0.1f};
    FillPolygon(cv,
                {tip + Vec2{r * 0.16f, r * 0.16f}, tip + Vec2{-r * 0.2f, r * 0.08f},
                 tip + Vec2{r * 0.06f, -r * 0.22f}},
                kWhite, r * 0.03f);
}

void ShootIcon(Canvas& cv, Vec2 c, float r) {
    MiniBall(cv, c + Vec2{r * 0.22f, 0}, r * 0.34f);
    // Three speed lines end at the same x behind the ball. The middle one (k = 0) starts 0.12r
    // further left than the others, so at r = 120 it is 60 pixels long and they are about 46.
    for (int k = -1; k <= 1; ++k) {
        float y = c.y + k * r * 0.22f;
        float x0 = c.x - r * 0.7f + std::abs(k) * r * 0.12f;
        StrokePolyline(cv, {{x0, y}, {c.x - r * 0.2f, y}}, r * 0.1f, Solid{kWhite});
    }
}

void DribbleIcon(Canvas& cv, Vec2 c, float r) {
    std::vector<Vec2> zig;
    // One and a half sine waves over a width of r. The sine is zero again at t = 1, so the path
    // ends level with the ball's centre, and the ball, drawn afterwards, covers that end.
    for (int i = 0; i <= 40; ++i) {
        float t = i / 40.0f;
        zig.push_back(
            {c.x - r * 0.6f + t * r * 1.0f, c.y + r * 0.1f + std::sin(t * 3 * kPi) * r * 0.2f});
    }
    StrokePolyline(cv, zig, r * 0.1f, Solid{kWhite});
    MiniBall(cv, c + Vec2{r * 0.5f, r * 0.1f}, r * 0.22f);
    for (float x : {-0.55f, -0.25f, 0.05f})
        FillEllipse(cv, c + Vec2{x * r, -r * 0.38f}, r * 0.07f, r * 0.11f, 20,
                    WithAlpha(kWhite, 0.85f));
}

void SprintIcon(Canvas& cv, Vec2 c, float r) {
    // Two equal chevrons 0.46r apart. The offsets are uneven because they place the chevron's
    // origin, not its middle; the pair's points run from -0.5r to 0.36r.
    for (float dx : {-0.28f, 0.18f}) {
        Vec2 o = c + Vec2{dx * r, 0};
        StrokePolyline(cv,
                       {o + Vec2{-r * 0.22f, -r * 0.4f}, o + Vec2{r * 0.18f, 0},
                        o + Vec2{-r * 0.22f, r * 0.4f}},
                       r * 0.16f, Solid{kWhite});
    }
}

Canvas PauseIcon() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    RoundFace(cv, c, 58, Hex(0x37474F), 0.85f);
    // Two bars of 16 by 52 pixels with a gap of 14 between them, drawn on the shared layer so that
    // they get one shadow.
    IconWithShadow(cv, [&](Canvas& layer) {
        FillRoundRect(layer, c + Vec2{-15, 0}, {8, 26}, 4, kWhite);
        FillRoundRect(layer, c + Vec2{15, 0}, {8, 26}, 4, kWhite);
    });
    return cv;
}

// A menu button: rounded body with a darker lip below; pressed sinks onto the lip.
Canvas MenuButton(bool pressed) {
    const int W = 256, H = 128;
    Canvas cv(W, H);
    // The canvas and the lip stay put and just the body moves, so the two states can be swapped in
    // place. The lip ends at y = 122 and the body at 112, or 118 when pressed: 10 pixels of lip
    // shrink to 4.
    float sink = pressed ? 6 : 0;
    Color top = pressed ? Hex(0x2F8FD8) : Hex(0x6FD0FF),
          bottom = pressed ? Hex(0x1662B0) : Hex(0x2288E0);
    FillRoundRect(cv, {128, 70}, {122, 52}, 40, Hex(0x0F3F7A));  // lip
    FillRoundRect(cv, {128, 60 + sink}, {122, 52}, 40, kWhite);
    FillRoundRect(cv, {128, 60 + sink}, {116, 46}, 34,
                  Linear{{0, 14 + sink}, {0, 106 + sink}, {{0, top}, {1, bottom}}});
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            // The sheen's cut and gradient move by sink as well, since otherwise the highlight
            // would slide across the body on a press.
            return Intersect(SdRoundRect(p, {128, 60 + sink}, {108, 40}, 28), p.y - (58 + sink));
        },
        Linear{{0, 20 + sink},
               {0, 58 + sink},
               {{0, Hex(0xFFFFFF, pressed ? 0.15f : 0.4f)}, {1, Hex(0xFFFFFF, 0.05f)}}});
    return cv;
}

Canvas Panel() {
    const int S = 512;
    Vec2 c{256, 256};
    Canvas cv(S, S);
    FillRoundRect(cv, c + Vec2{0, 6}, {246, 246}, 56, Hex(0x000000, 0.25f), 8);
    FillRoundRect(cv, c, {244, 244}, 56, Hex(0xFFB74D));
    // Ten pixels smaller on each side than the orange plate, which is left showing as the frame.
    FillRoundRect(
        cv, c, {234, 234}, 48,
        Linear{{0, 20}, {0, 490}, {{0, Hex(0xFFFDF5, 0.97f)}, {1, Hex(0xFFF1D6, 0.97f)}}});
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            return std::fabs(SdRoundRect(p, c, {220, 220}, 38)) - 1.5f;
        },
        Solid{Hex(0xFFCC80)});
    for (Vec2 o : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        // Multiplying by the signs puts the flowers at 60 and 452 on both axes, tucked inside the
        // rounded corners of the thin line.
        Vec2 fc = c + o * 196;
        Fill(
            cv, Around(fc, 20), [&](Vec2 p) { return SdFlower(p, fc, 16, 5, 11); },
            Solid{Hex(0xFF8A80)});
        FillCircle(cv, fc, 4.5f, Hex(0xFFD54F));
    }
    return cv;
}

// Banner art for the match pop-ups: a ribbon with folded tails and bold outlined letters.
Canvas Banner(const std::string& text, Color ribbonTop, Color ribbonBottom, Color tail) {
    const int W = 1024, H = 256;
    Canvas cv(W, H);
    // Tails behind the ribbon ends.
    for (float s : {-1.0f, 1.0f}) {
        // The tails start at x = 112 and 912, 30 pixels inside the ribbon's ends at 82 and 942, so
        // no gap shows at the join. Their points stick out by 110, to 2 and 1022, which nearly
        // fills the 1024 pixel canvas.
        float x = 512 + s * 400;
        std::vector<Vec2> t = {
            {x, 92}, {x + s * 110, 100}, {x + s * 78, 148}, {x + s * 110, 196}, {x, 188}};
        FillPolygon(cv, t, Shade(tail, -0.15f), 0);
        FillPolygon(cv, {{x, 188}, {x - s * 40, 172}, {x, 172}}, Shade(tail, -0.45f));
    }
    Canvas ribbon(W, H);
    FillRoundRect(ribbon, {512, 128}, {430, 62}, 22, kWhite);
    FillRoundRect(ribbon, {512, 128}, {422, 54}, 16,
                  Linear{{0, 74}, {0, 182}, {{0, ribbonTop}, {1, ribbonBottom}}});
    Fill(
        ribbon, Whole(ribbon),
        [&](Vec2 p) {
            return Intersect(SdRoundRect(p, {512, 128}, {414, 46}, 12), p.y - 118);
        },
        Solid{Hex(0xFFFFFF, 0.18f)});
    cv.Composite(ShadowOf(ribbon, Hex(0x000000, 0.35f), 6, 0, 6), 0, 0);
    cv.Composite(ribbon, 0, 0);
    // Letters: dark outline, white rim, then a gold gradient face.
    float cap = 150;
    float width = TextWidth(text, cap, 0.55f);
    // Long texts are shrunk to fit, on the rule that width grows in proportion to cap height: a
    // text 950 wide at 150 gets a cap of 120. Shorter ones keep 150. The layout must come after
    // this step.
    if (width > 760) cap *= 760 / width;
    TextLayout t = LayoutCentred(text, {512, 128}, cap, 0.55f);
    float hw = cap * 0.085f;
    // The margin has to exceed the widest layer below, which grows the letters by hw + 13; the 3
    // pixels to spare leave room for its soft edge.
    Box box{t.bounds.x0 - hw - 16, t.bounds.y0 - hw - 16, t.bounds.x1 + hw + 16,
            t.bounds.y1 + hw + 16};
    // Distance to the letters' centre lines, once; every layer below is a threshold of it.
    std::vector<float> field(size_t(W) * H, 1e9f);
    // The bounds are clipped to the canvas because they index the field directly, and a box
    // reaching past the edge would write out of range.
    for (int y = std::max(0, int(box.y0)); y < std::min(H, int(box.y1) + 1); ++y)
        for (int x = std::max(0, int(box.x0)); x < std::min(W, int(box.x1) + 1); ++x)
            field[size_t(y) * W + x] = SdText(t, {x + 0.5f, y + 0.5f}, 0);
    // Makes a shape function for one layer: grow is copied into it, the field is held by reference
    // and must outlive it. Casting a pixel centre such as 10.5 gives back index 10; the point must
    // lie inside the canvas, as nothing checks it here.
    auto letterField = [&](float grow) {
        return [&field, grow](Vec2 p) { return field[size_t(p.y) * W + size_t(p.x)] - grow; };
    };
    Canvas letters(W, H);
    // Widest first, since each layer covers the middle of the last. At a cap of 150 the thresholds
    // are 25.75, 19.75 and 12.75, which leaves 6 pixels of ink and 7 of white round the gold.
    Fill(letters, box, letterField(hw + 13), Solid{kInk});
    Fill(letters, box, letterField(hw + 7), Solid{kWhite});
    Fill(letters, box, letterField(hw),
         Linear{{0, t.bounds.y0},
                {0, t.bounds.y1},
                {{0, Hex(0xFFF59D)}, {0.55f, Hex(0xFFC107)}, {1, Hex(0xFF8F00)}}});
    // A narrower threshold than the face, cut off 35% of the way down the letters, so the gloss
    // runs along the middle of the strokes near the top.
    auto gloss = letterField(hw * 0.45f);
    Fill(
        letters, box,
        [&](Vec2 p) { return Intersect(gloss(p), p.y - (t.bounds.y0 + cap * 0.35f)); },
        Solid{Hex(0xFFFFFF, 0.45f)});
    cv.Composite(ShadowOf(letters, Hex(0x000000, 0.4f), 5, 0, 6), 0, 0);
    cv.Composite(letters, 0, 0);
    // Sparkles at the ribbon corners.
    for (Vec2 s : {Vec2{150, 48}, Vec2{880, 56}, Vec2{120, 206}, Vec2{900, 210}}) {
        // A smaller yellow star over a white one leaves white tips and edges.
        FillPolygon(cv, StarPoints(s, 24, 7, 4, 0), Hex(0xFFFFFF));
        FillPolygon(cv, StarPoints(s, 14, 4, 4, 0), Hex(0xFFF176));
    }
    return cv;
}

Canvas Lock() {
    const int S = 128;
    Canvas cv(S, S);
    std::vector<Vec2> shackle;
    // With y pointing down, 180 to 360 degrees passes over the top, from x = 40 to x = 88.
    for (int i = 0; i <= 20; ++i) shackle.push_back(Polar({64, 52}, 24, 180 + i * 9.0f));
    // The legs continue the arc's ends straight down to y = 64. The body starts at y = 54 and is
    // painted later, so it hides where they stop.
    shackle.insert(shackle.begin(), Vec2{40, 64});
    shackle.push_back({88, 64});
    // The same path is stroked twice, wide in ink and then narrower in metal, which leaves an even
    // outline.
    StrokePolyline(cv, shackle, 17, Solid{kInk});
    StrokePolyline(cv, shackle, 10,
                   Linear{{0, 20}, {0, 70}, {{0, Hex(0xECEFF1)}, {1, Hex(0x90A4AE)}}});
    FillRoundRect(cv, {64, 86}, {40, 32}, 10, kInk);
    FillRoundRect(cv, {64, 86}, {35, 27}, 7,
                  Linear{{0, 58}, {0, 114}, {{0, Hex(0xFFD54F)}, {1, Hex(0xF57F17)}}});
    FillCircle(cv, {64, 80}, 8, kInk);
    // The slot starts at y = 82, inside the round hole that reaches down to 88, so the two merge
    // into one keyhole.
    FillPolygon(cv, {{60, 82}, {68, 82}, {71, 100}, {57, 100}}, kInk);
    return cv;
}

Canvas Checked() {
    const int S = 128;
    Vec2 c{64, 64};
    Canvas cv(S, S);
    FillCircle(cv, c, 58, kWhite);
    FillCircle(cv, c, 51, Linear{{0, 14}, {0, 116}, {{0, Hex(0x81C784)}, {1, Hex(0x2E7D32)}}});
    // One path through three points, so that the corner of the tick is a proper join and not two
    // separate ends.
    StrokePolyline(cv, {{38, 66}, {56, 84}, {92, 44}}, 14, Solid{kWhite});
    return cv;
}

Canvas TeamBar() {
    const int W = 1024, H = 128;
    Canvas cv(W, H);
    // The shape limits just the height, to y 8 to 120, and runs the full width. It is the zero
    // alpha at both ends of the gradient that fades the sides out.
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return std::fabs(p.y - 64) - 56; },
        Linear{{0, 0},
               {float(W), 0},
               {{0, Hex(0x14244F, 0)},
                {0.15f, Hex(0x1B3470, 0.85f)},
                {0.5f, Hex(0x2F5BB5, 0.9f)},
                {0.85f, Hex(0x1B3470, 0.85f)},
                {1, Hex(0x14244F, 0)}}});
    for (float y : {10.0f, 118.0f})
        Fill(
            cv, Whole(cv), [&](Vec2 p) { return std::fabs(p.y - y) - 2.5f; },
            Linear{{0, 0},
                   {float(W), 0},
                   {{0, Hex(0xFFD54F, 0)},
                    {0.2f, Hex(0xFFD54F)},
                    {0.8f, Hex(0xFFD54F)},
                    {1, Hex(0xFFD54F, 0)}}});
    return cv;
}

// Full-screen menu backdrop: sky, clouds, hills with flowers and sunflowers.
Canvas MenuBack() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) {
        return Gradient({{0, Hex(0x6EC6FF)}, {0.65f, Hex(0xCDEEFF)}, {1, Hex(0xE8F8FF)}}, p.y / H);
    });
    FillCircle(cv, {860, 92}, 120,
               Radial{{860, 92}, 120, {{0, Hex(0xFFF8C4, 0.9f)}, {1, Hex(0xFFF8C4, 0)}}});
    FillCircle(cv, {860, 92}, 46, Hex(0xFFE066));
    // The fixed seed gives the same picture on each run. Clouds and flowers draw from this one
    // sequence, so adding, removing or reordering a draw changes what comes after it.
    Rng rng(11);
    for (int i = 0; i < 6; ++i) {
        // Braces evaluate their values from left to right, so x is drawn before y; in an ordinary
        // function call that order would not be guaranteed.
        Vec2 c{rng.Uniform(60, 760), rng.Uniform(50, 200)};
        float s = rng.Uniform(0.6f, 1.1f);
        Fill(
            cv, Around(c, 120 * s),
            [&](Vec2 p) {
                float d = SdEllipse(p, c, 80 * s, 24 * s);
                // Two round puffs are blended into the flat ellipse so that the joints are
                // rounded. The sizes scale with s, as does the box of 120 * s that has to contain
                // them.
                d = SmoothUnion(d, SdCircle(p, c + Vec2{-28 * s, -14 * s}, 30 * s), 10);
                d = SmoothUnion(d, SdCircle(p, c + Vec2{20 * s, -22 * s}, 38 * s), 10);
                return d;
            },
            Solid{Hex(0xFFFFFF, 0.92f)});
    }
    // Fills below a sine line: the function is negative where y is greater than the line's height
    // at that x. The crest is at base - amp (326 for the first hill), and the box starts 2 pixels
    // above it so the soft edge isn't cut.
    auto hill = [&](float base, float amp, float freq, float phase, Color top, Color bottom) {
        Fill(
            cv, {0, base - amp - 2, float(W), float(H)},
            [&](Vec2 p) { return (base + amp * std::sin(p.x / W * 2 * kPi * freq + phase)) - p.y; },
            Linear{{0, base - amp}, {0, float(H)}, {{0, top}, {1, bottom}}});
    };
    // The paler, higher hill goes first, as the second one has to overlap it to look nearer.
    hill(360, 34, 1.0f, 0.4f, Hex(0x9CCC65), Hex(0x7CB342));
    hill(410, 28, 1.5f, 2.0f, Hex(0x7CB342), Hex(0x558B2F));
    for (int i = 0; i < 26; ++i) {
        Vec2 c{rng.Uniform(20, 1004), rng.Uniform(420, 500)};
        float r = rng.Uniform(9, 16);
        // Every fourth flower, seven of the 26, is a sunflower on a stem. The stem is drawn first
        // so that the petals cover its upper end.
        if (i % 4 == 0) {
            Line(cv, c, c + Vec2{0, r * 2.2f}, r * 0.25f, Hex(0x33691E));
            Fill(
                cv, Around(c, r * 1.3f),
                [&](Vec2 p) { return SdFlower(p, c, r * 1.2f, 12, r * 0.4f); },
                Solid{Hex(0xFFC107)});
            FillCircle(cv, c, r * 0.45f, Hex(0x5D3A1A));
        } else {
            // The colour follows the index and not the generator, so editing this table leaves the
            // positions and sizes of the flowers alone.
            static const uint32_t tones[] = {0xFF5C8A, 0xFFFFFF, 0xE53935};
            Fill(
                cv, Around(c, r), [&](Vec2 p) { return SdFlower(p, c, r * 0.8f, 5, r * 0.55f); },
                Solid{Hex(tones[i % 3])});
            FillCircle(cv, c, r * 0.22f, Hex(0xFFD54F));
        }
    }
    return cv;
}

Canvas Cup() {
    const int S = 256;
    Canvas cv(S, S);
    Canvas cup(S, S);
    // Runs from left to right with the bright stop off centre, which makes flat shapes look like
    // round metal. Bowl, stem and foot share it, so their highlights line up.
    Linear gold{
        {60, 0},
        {196, 0},
        {{0, Hex(0xC77700)}, {0.35f, Hex(0xFFE27A)}, {0.55f, Hex(0xFFC62E)}, {1, Hex(0xB36B00)}}};
    // Handles.
    for (float s : {-1.0f, 1.0f}) {
        std::vector<Vec2> h;
        // Sixteen steps of 11.25 degrees make a half circle. The right handle goes from -90 to 90
        // and the left from 270 down to 90, so each bulges away from the bowl, which is painted
        // later and overlaps their ends.
        for (int i = 0; i <= 16; ++i)
            h.push_back(Polar({128 + s * 70, 92}, 30, s > 0 ? -90 + i * 11.25f : 270 - i * 11.25f));
        StrokePolyline(cup, h, 22, Solid{kInk});
        StrokePolyline(cup, h, 13, Solid{Hex(0xFFC62E)});
    }
    auto bowl = [&](Vec2 p) {
        float d = SdEllipse(p, {128, 70}, 76, 104);
        // Keeps the part of the ellipse below y = 52, giving the bowl a flat top and a rounded
        // bottom at y = 174.
        return Intersect(d, 52 - p.y);
    };
    FillOutlined(cup, Whole(cup), bowl, gold, kInk, 5);
    // The stem starts at y = 162, inside the bowl, and the two pieces under it also overlap their
    // neighbour above, by 4 pixels each, so no gap can open between them.
    FillOutlined(
        cup, Whole(cup),
        [&](Vec2 p) {
            return SdRoundRect(p, {128, 182}, {14, 20}, 4);
        },
        gold, kInk, 5);
    FillOutlined(
        cup, Whole(cup),
        [&](Vec2 p) {
            return SdRoundRect(p, {128, 214}, {56, 16}, 6);
        },
        gold, kInk, 5);
    FillOutlined(
        cup, Whole(cup),
        [&](Vec2 p) {
            return SdRoundRect(p, {128, 236}, {72, 10}, 4);
        },
        Solid{Hex(0x8D5A3B)}, kInk, 4);
    // Has to follow the bowl: it lies over the straight cut and turns it into an oval opening.
    FillEllipse(cup, {128, 54}, 76, 10, 0, Hex(0xE0A010));
    auto star = StarPoints({128, 110}, 32, 13, 5);
    FillOutlined(
        cup, BoundsOf(star), [&](Vec2 p) { return SdPolygon(p, star); }, Solid{Hex(0xFFF8E1)},
        Hex(0xC77700), 3);
    Fill(
        cup, Whole(cup),
        [&](Vec2 p) {
            return SdEllipseRot(p, {92, 100}, 8, 30, 12);
        },
        Solid{Hex(0xFFFFFF, 0.55f)});
    cv.Composite(ShadowOf(cup, Hex(0x000000, 0.3f), 4, 0, 4), 0, 0);
    cv.Composite(cup, 0, 0);
    return cv;
}

Canvas Flat(Color c) {
    return Canvas(4, 4, c);
}

}  // namespace

// Gives code outside this file the same picture that the lock asset uses, as Lock itself is local
// to it.
Canvas LockIcon() {
    return Lock();
}
Canvas CheckedIcon() {
    return Checked();
}

// Appends the assets without painting anything: each entry stores a function that makes its canvas
// when called. The width and height repeat the size set inside the painter, so a change to one
// needs the other.
void AddInterface(std::vector<Asset>& out) {
    auto add = [&](const char* name, int w, int h, Expect e, std::function<Canvas()> f) {
        out.push_back({std::string("Textures/UI/") + name, w, h, e, std::move(f)});
    };
    const Expect clear = Expect::ClearCorners;
    add("coin", 128, 128, clear, Coin);
    add("scorebar", 512, 256, clear, ScoreBar);
    add("mark_flower", 128, 128, clear, MarkFlower);
    add("mark_sunflower", 128, 128, clear, MarkSunflower);
    add("joy_base", 256, 256, clear, JoyBase);
    add("joy_knob", 128, 128, clear, JoyKnob);
    add("btn_pass", 256, 256, clear, [] { return ButtonFace(Hex(0x43A047), PassIcon); });
    add("btn_shoot", 256, 256, clear, [] { return ButtonFace(Hex(0xE53935), ShootIcon); });
    add("btn_dribble", 256, 256, clear, [] { return ButtonFace(Hex(0x1E88E5), DribbleIcon); });
    add("btn_sprint", 256, 256, clear, [] { return ButtonFace(Hex(0xFB8C00), SprintIcon); });
    add("pause", 128, 128, clear, PauseIcon);
    add("button", 256, 128, clear, [] { return MenuButton(false); });
    add("button_pressed", 256, 128, clear, [] { return MenuButton(true); });
    add("panel", 512, 512, clear, Panel);
    add("white", 4, 4, Expect::Uniform, [] { return Flat(kWhite); });
    add("fade", 4, 4, Expect::Uniform, [] { return Flat({0, 0, 0, 1}); });
    add("poptext0", 1024, 256, clear,
        [] { return Banner("GOAL!", Hex(0xFF5252), Hex(0xC62828), Hex(0xE53935)); });
    add("poptext2", 1024, 256, clear,
        [] { return Banner("EXTRA TIME", Hex(0x7C8CFF), Hex(0x3949AB), Hex(0x3F51B5)); });
    add("lock", 128, 128, clear, Lock);
    add("checked", 128, 128, clear, Checked);
    add("teambar", 1024, 128, clear, TeamBar);
    // The backdrop paints the whole canvas, corners included, so it can't be listed with the
    // clear-cornered pictures.
    add("menuback", 1024, 512, Expect::Varied, MenuBack);
    add("cup", 256, 256, clear, Cup);
}

}  // namespace art
