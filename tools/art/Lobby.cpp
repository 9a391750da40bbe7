// The school lobby: its arrow and go buttons and title ribbon in the style of the match's menus,
// and the classroom's surfaces (floor, walls, desks, blackboard, windows, door, clock, posters).
#include <cmath>

#include "Art.h"
#include "StrokeFont.h"

namespace art {
namespace {

constexpr Color kWhite = {1, 1, 1, 1};
// A near-black shared by the clock's marks and hands and by the ball on the first poster, so a
// change here recolours both.
constexpr Color kInk = {0.13f, 0.11f, 0.16f, 1};

// A round orange button with a white chevron, like the match's touch buttons.
Canvas Arrow(bool right) {
    const int S = 128;
    Canvas cv(S, S);
    Vec2 c{64, 64};
    // The shadow lies 4 pixels below the button and has to be painted first. It reaches y 64 + 4 +
    // 58 = 126, still inside the 128-pixel canvas, and the disc then hides all but its lower
    // crescent.
    FillCircle(cv, c + Vec2{0, 4}, 58, Hex(0x000000, 0.25f), 4);
    FillCircle(cv, c, 58, Hex(0xC2410C));
    FillCircle(cv, c, 53, Linear{{64, 10}, {64, 118}, {{0, Hex(0xFFB74D)}, {1, Hex(0xF57C00)}}});
    // The gloss ellipse spans y 22 to 58, but its gradient is down to alpha 0 at y 46, so the
    // lower edge of the ellipse does not show as a line.
    Fill(
        cv, Around(c, 58),
        [&](Vec2 p) {
            return SdEllipse(p, c + Vec2{0, -24}, 36, 18);
        },
        Linear{{64, 14}, {64, 46}, {{0, Hex(0xFFFFFF, 0.5f)}, {1, Hex(0xFFFFFF, 0)}}});
    // The sign mirrors the x offsets only. The right arrow has its tip at x 64 + 16 = 80 and its
    // ends at 52; the left one has its tip at 48 and its ends at 76.
    const float s = right ? 1.0f : -1.0f;
    std::vector<Vec2> chevron = {c + Vec2{-12 * s, -26}, c + Vec2{16 * s, 0},
                                 c + Vec2{-12 * s, 26}};
    // The wider, half-transparent stroke goes under the white one, so that its margin is left as a
    // soft outline.
    StrokePolyline(cv, chevron, 22, Solid{Hex(0x7C2D12, 0.5f)});
    StrokePolyline(cv, chevron, 16, Solid{kWhite});
    return cv;
}

// The menus' rounded button in green: the way into a match.
Canvas GoButton() {
    const int W = 256, H = 128;
    Canvas cv(W, H);
    // This slab is as large as the white one but sits 10 pixels lower, so a strip from y 112 to
    // 122 stays visible as the button's thickness.
    FillRoundRect(cv, {128, 70}, {122, 52}, 40, Hex(0x1B5E20));
    FillRoundRect(cv, {128, 60}, {122, 52}, 40, kWhite);
    // Both half sizes and the corner radius shrink by 6 (122 to 116, 52 to 46, 40 to 34), which
    // keeps the white rim equally wide around the corners. The gradient covers exactly the face's
    // height, y 14 to 106.
    FillRoundRect(cv, {128, 60}, {116, 46}, 34,
                  Linear{{0, 14}, {0, 106}, {{0, Hex(0x9CE86B)}, {1, Hex(0x2E9E3E)}}});
    // The term p.y - 58 is negative above y 58, so the intersection keeps just the upper part of
    // the inset shape and cuts it off in a straight line.
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            return Intersect(SdRoundRect(p, {128, 60}, {108, 40}, 28), p.y - 58);
        },
        Linear{{0, 20}, {0, 58}, {{0, Hex(0xFFFFFF, 0.4f)}, {1, Hex(0xFFFFFF, 0.05f)}}});
    return cv;
}

// An orange ribbon with folded tails for the lobby's title (the title itself is text).
Canvas Ribbon() {
    const int W = 1024, H = 256;
    Canvas cv(W, H);
    // The sign s mirrors one tail to both sides. On the left x is 72: the outer corners fall at
    // 12, the notch at 52 and the inner edge at 142. The band starts at x 92, so it covers that
    // inner edge.
    for (float s : {-1.0f, 1.0f}) {
        float x = 512 + s * 440;
        std::vector<Vec2> tail = {{x - s * 70, 70},
                                  {x + s * 60, 70},
                                  {x + s * 20, 128},
                                  {x + s * 60, 186},
                                  {x - s * 70, 186}};
        FillPolygon(cv, tail, Hex(0xD84315));
    }
    std::vector<Vec2> band = {{90, 40}, {934, 40}, {934, 200}, {90, 200}};
    // The band gets a canvas of its own because ShadowOf works from a layer's alpha: this way the
    // shadow has the band's outline and falls on the tails too.
    Canvas layer(W, H);
    FillOutlined(
        layer, Whole(layer),
        [&](Vec2 p) {
            return SdRoundRect(p, {512, 120}, {420, 78}, 26);
        },
        Linear{{0, 42}, {0, 198}, {{0, Hex(0xFFB74D)}, {0.55f, Hex(0xFF8F00)}, {1, Hex(0xEF6C00)}}},
        Hex(0xFFF3E0), 7);
    Fill(
        layer, Whole(layer),
        [&](Vec2 p) {
            return Intersect(SdRoundRect(p, {512, 120}, {404, 62}, 20), p.y - 112);
        },
        Solid{Hex(0xFFFFFF, 0.18f)});
    // SdFlower's petals reach 1.05 times the radius, here 25.2, so the area of 30 leaves room for
    // them. Enlarge both together.
    for (float x : {150.0f, 874.0f})
        Fill(
            layer, Around({x, 120}, 30),
            [&](Vec2 p) {
                return SdFlower(p, {x, 120}, 24, 5, 16);
            },
            Solid{Hex(0xFFF59D)});
    // The order matters: the shadow, moved 6 down, goes over the tails already on the canvas, and
    // the band then goes over its own shadow.
    cv.Composite(ShadowOf(layer, Hex(0x000000, 0.3f), 6, 0, 6), 0, 0);
    cv.Composite(layer, 0, 0);
    return cv;
}

// Oak floor boards, tileable, running along v.
Canvas Floor() {
    const int S = 256;
    Canvas cv(S, S);
    ValueNoise grain(71), knots(72);
    Paint(cv, [&](Vec2 p) {
        int board = int(p.x / 32);
        // Shifts each board's end joints by a multiple of 51 pixels so that neighbours don't line
        // up. Board 3 gives 291 % 5 = 1, a shift of 51; boards 0 to 7 give the factors 0, 2, 4, 1,
        // 3, 0, 2, 4, and 4 next to 0 also differs where the tile repeats.
        float offset = float((board * 97) % 5) * 51.0f;
        // Wrapping at the tile's height makes the top and bottom edges meet. The grain jumps where
        // v returns to 0, but an end joint is drawn at that very place.
        float v = std::fmod(p.y + offset, 256.0f);
        float g = grain.At(p.x / 3.0f, v / 40.0f, 0, 0);
        Color base = Mix(Hex(0xC8925A), Hex(0xB07844), 0.35f * float(board % 3) / 2.0f + 0.4f * g);
        // Distance to the nearer long edge of the board: at x 31.5 it is min(31.5, 0.5) = 0.5,
        // which falls within the dark seam.
        float seam = std::min(std::fmod(p.x, 32.0f), 32.0f - std::fmod(p.x, 32.0f));
        if (seam < 1.2f) base = Shade(base, -0.35f);
        // This value exceeds 63 just within one pixel of v 0 or 128, so each board has two end
        // joints per tile.
        float end = std::fabs(std::fmod(v + 256.0f, 128.0f) - 64.0f);
        if (end > 63.0f) base = Shade(base, -0.25f);
        // With 16 pixels to a cell, 256 pixels make 16 cells, the number given as the last two
        // arguments. They have to change along with the divisor or the tile no longer closes.
        base = Shade(base, 0.08f * (knots.At(p.x / 16, p.y / 16, 16, 16) - 0.5f));
        base.a = 1;
        return base;
    });
    return cv;
}

// Painted wall: warm cream with a soft brush texture.
Canvas Wall() {
    const int S = 256;
    Canvas cv(S, S);
    ValueNoise n(81);
    Paint(cv, [&](Vec2 p) {
        Color c = Hex(0xFFF4DE);
        // Subtracting 0.5 centres the noise, so the wall gets lighter and darker around its base
        // colour. The 8 is the tile's 256 pixels divided by 32.
        c = Shade(c, 0.05f * (n.Fbm(p.x / 32, p.y / 32, 8, 8, 3) - 0.5f));
        c.a = 1;
        return c;
    });
    return cv;
}

// Light wood desk top with a pencil groove.
Canvas Desk() {
    const int S = 256;
    Canvas cv(S, S);
    ValueNoise n(91);
    Paint(cv, [&](Vec2 p) {
        // Cells 64 wide and 4 high stretch the noise into long streaks along x. The 4 and 64 are
        // the cell counts across the tile.
        float g = n.At(p.x / 64.0f, p.y / 4.0f, 4, 64);
        Color c = Mix(Hex(0xE8C896), Hex(0xD2A870), g);
        c.a = 1;
        return c;
    });
    Fill(
        cv, Whole(cv),
        [](Vec2 p) {
            return SdSegment(p, {20, 40}, {236, 40}, 3);
        },
        Solid{Hex(0xA87A48, 0.6f)});
    return cv;
}

// The blackboard: green slate with chalk smudges, a tactics drawing and the cup's name.
Canvas Blackboard() {
    const int W = 1024, H = 256;
    Canvas cv(W, H);
    ValueNoise n(101);
    Paint(cv, [&](Vec2 p) {
        Color c = Mix(Hex(0x1F4D3A), Hex(0x2C6048), n.Fbm(p.x / 90, p.y / 60, 0, 0, 4));
        c.a = 1;
        return c;
    });
    Color chalk = Hex(0xF4F1E6, 0.85f);
    // A half pitch with three crosses, three circles and arrows: the lesson of the day.
    StrokePolyline(cv, {{560, 40}, {960, 40}, {960, 216}, {560, 216}, {560, 40}}, 4, Solid{chalk});
    // The box stays open on its left, where the pitch outline already draws the line at x 560.
    StrokePolyline(cv, {{560, 88}, {620, 88}, {620, 168}, {560, 168}}, 4, Solid{chalk});
    std::vector<Vec2> arc;
    // Half a circle about the middle of the right-hand line, in 20 steps of 9 degrees. It starts
    // at (960, 174), bulges to x 914 inside the pitch and ends at (960, 82).
    for (int i = 0; i <= 20; ++i) arc.push_back(Polar({960, 128}, 46, 90 + 180.0f * float(i) / 20));
    StrokePolyline(cv, arc, 4, Solid{chalk});
    for (Vec2 o : {Vec2{700, 80}, Vec2{760, 170}, Vec2{840, 110}}) {
        Line(cv, o + Vec2{-12, -12}, o + Vec2{12, 12}, 4, Hex(0xFFE082, 0.9f));
        Line(cv, o + Vec2{-12, 12}, o + Vec2{12, -12}, 4, Hex(0xFFE082, 0.9f));
    }
    for (Vec2 o : {Vec2{650, 130}, Vec2{800, 60}, Vec2{890, 180}}) FillRing(cv, o, 13, 4, chalk);
    // Each arrow is a shaft followed by a separate open head, whose middle point lies within 2
    // pixels of the shaft's end; move the two together.
    StrokePolyline(cv, {{660, 122}, {720, 96}, {780, 92}}, 3, Solid{chalk});
    StrokePolyline(cv, {{770, 82}, {782, 92}, {768, 102}}, 3, Solid{chalk});
    StrokePolyline(cv, {{812, 70}, {850, 96}, {900, 120}}, 3, Solid{chalk});
    StrokePolyline(cv, {{888, 108}, {902, 121}, {884, 128}}, 3, Solid{chalk});
    // The cup's name in chalk capitals, and a flower doodle.
    TextLayout title = LayoutText("FLOWER CUP", {60, 62}, 44);
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdText(title, p, 3.2f); }, Solid{chalk});
    TextLayout day = LayoutText("3 VS 3", {60, 150}, 30);
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdText(day, p, 2.6f); }, Solid{Hex(0xFFCDD2, 0.85f)});
    Fill(
        cv, Around({470, 175}, 30),
        [](Vec2 p) {
            return SdFlower(p, {470, 175}, 24, 5, 14);
        },
        Solid{Hex(0xF8BBD0, 0.8f)});
    FillCircle(cv, {470, 175}, 7, Hex(0xFFF59D, 0.9f));
    // Dust along the tray.
    ValueNoise dust(102);
    // 236 - p.y turns negative below y 236, which limits the dust to the lowest 20 rows.
    Fill(
        cv, Whole(cv), [](Vec2 p) { return 236 - p.y; },
        [&](Vec2 p) { return Hex(0xFFFFFF, 0.12f * dust.At(p.x / 8, p.y / 8, 0, 0)); });
    return cv;
}

// A window's view: blue sky with clouds over the schoolyard trees, bright as daylight.
Canvas WindowView() {
    const int S = 256;
    Canvas cv(S, S);
    ValueNoise n(111);
    Paint(cv, [&](Vec2 p) {
        Color c =
            Gradient({{0, Hex(0x6EC6FF)}, {0.7f, Hex(0xCDEBFF)}, {1, Hex(0xE8F6FF)}}, p.y / 256);
        // The first factor turns noise above 0.55 into cloud with a soft edge. The second has its
        // edges reversed, so it fades the clouds out between y 40 and y 150 and keeps them off the
        // horizon.
        float cloud =
            Smoothstep(0.55f, 0.75f, n.Fbm(p.x / 60, p.y / 30, 0, 0, 4)) * Smoothstep(150, 40, p.y);
        c = Mix(c, kWhite, cloud * 0.9f);
        c.a = 1;
        return c;
    });
    Rng r(112);
    for (int i = 0; i < 9; ++i) {
        // Braces evaluate from left to right, so x takes the first number and y the second. All
        // trees share one sequence: an extra draw changes every tree after it.
        Vec2 t{r.Uniform(0, 256), r.Uniform(190, 230)};
        FillCircle(cv, t, r.Uniform(26, 40),
                   Hsv(0.28f + r.Uniform(0, 0.06f), 0.6f, 0.55f + r.Uniform(0, 0.2f)));
    }
    // Painted after the trees so that the grass hides their lower halves from y 236 down; the sash
    // bars follow last because they stand in front of the view.
    Fill(
        cv, Whole(cv), [](Vec2 p) { return 236 - p.y; }, Solid{Hex(0x7CB342)});
    // Sash bars.
    Fill(
        cv, Whole(cv), [](Vec2 p) { return std::fabs(p.x - 128) - 3; }, Solid{Hex(0xFAFAFA)});
    Fill(
        cv, Whole(cv), [](Vec2 p) { return std::fabs(p.y - 100) - 3; }, Solid{Hex(0xFAFAFA)});
    return cv;
}

// A wooden classroom door with two panels and a small window.
Canvas Door() {
    const int W = 256, H = 512;
    Canvas cv(W, H);
    ValueNoise n(121);
    Paint(cv, [&](Vec2 p) {
        Color c = Mix(Hex(0xA0683C), Hex(0x8A5630), n.At(p.x / 40, p.y / 5, 0, 0));
        c.a = 1;
        return c;
    });
    FillRoundRect(cv, {128, 110}, {70, 70}, 8, Hex(0xDDEFFF));
    FillRoundRect(cv, {128, 110}, {62, 62}, 6,
                  Linear{{0, 50}, {0, 170}, {{0, Hex(0xB3E0FF)}, {1, Hex(0xEAF7FF)}}});
    // Each panel is a dark slab with a lighter one 6 pixels smaller on every side, which reads as
    // a recessed edge.
    for (float y : {290.0f, 420.0f}) {
        FillRoundRect(cv, {128, y}, {84, 52}, 6, Hex(0x6E4022));
        FillRoundRect(cv, {128, y}, {78, 46}, 5, Hex(0x9A6238));
    }
    return cv;
}

// The classroom clock at ten past ten.
Canvas Clock() {
    const int S = 128;
    Canvas cv(S, S);
    Vec2 c{64, 64};
    FillCircle(cv, c, 62, Hex(0x37474F));
    FillCircle(cv, c, 55, Hex(0xFFFDF5));
    // The marks need no turn to the top, since twelve steps of 30 degrees look the same after a
    // quarter turn. Every third mark is thicker, which gives the four quarters.
    for (int i = 0; i < 12; ++i)
        Line(cv, Polar(c, 44, float(i) * 30), Polar(c, 51, float(i) * 30), i % 3 ? 2.5f : 4.5f,
             kInk);
    // Polar's angle 0 points right, so -90 moves it to twelve o'clock. The hour hand stands at 10
    // * 30 + 10 * 0.5 = 305 degrees, the minute hand at 10 * 6 = 60.
    Line(cv, c, Polar(c, 28, -90 + 305), 5, kInk);
    Line(cv, c, Polar(c, 42, -90 + 60), 3.5f, kInk);
    FillCircle(cv, c, 4, Hex(0xE53935));
    return cv;
}

// Two posters: a ball ("PLAY") and a sunflower ("GROW").
Canvas Poster(int which) {
    const int S = 256;
    // 0 selects the ball and any other value the sunflower. The canvas starts filled with the
    // frame colour, of which the card leaves 10 pixels visible on each side.
    Canvas cv(S, S, which == 0 ? Hex(0xFFE0B2) : Hex(0xD7F0FF));
    FillRoundRect(cv, {128, 128}, {118, 118}, 10, which == 0 ? Hex(0xFFF3E0) : Hex(0xF1FAFF));
    if (which == 0) {
        FillCircle(cv, {128, 110}, 62, kWhite);
        FillRing(cv, {128, 110}, 62, 5, kInk);
        FillPolygon(cv, RegularPolygon({128, 110}, 22, 5), kInk);
        for (int i = 0; i < 5; ++i) {
            // The seams begin on the pentagon's own radius, 22, and end at 60, under the edge of
            // the ring, so neither end shows a gap.
            Vec2 a = Polar({128, 110}, 22, -90 + 72.0f * float(i));
            Line(cv, a, Polar({128, 110}, 60, -90 + 72.0f * float(i)), 4, kInk);
        }
    } else {
        // Petals begin 0.05 * 62, about 3 pixels, from the centre and reach about 65. The brown
        // disc painted next covers their inner ends.
        Fill(
            cv, Around({128, 105}, 70),
            [](Vec2 p) {
                return SdFlower(p, {128, 105}, 62, 12, 16);
            },
            Solid{Hex(0xFFC107)});
        FillCircle(cv, {128, 105}, 26, Hex(0x6D4C41));
        Line(cv, {128, 160}, {128, 200}, 8, Hex(0x43A047));
    }
    TextLayout t = LayoutCentred(which == 0 ? "PLAY" : "GROW", {128, 220}, 26);
    Fill(
        cv, Whole(cv), [&](Vec2 p) { return SdText(t, p, 3.0f); },
        Solid{which == 0 ? Hex(0xE65100) : Hex(0x1565C0)});
    return cv;
}

}  // namespace

void AddLobby(std::vector<Asset>& out) {
    // Only the drawing function is stored here; the canvas is made when the asset's function is
    // called. Width and height repeat the sizes set inside each function, so both places must
    // change together.
    auto add = [&](const char* name, int w, int h, Expect e, std::function<Canvas()> f) {
        out.push_back({std::string("Textures/Lobby/") + name, w, h, e, std::move(f)});
    };
    // Used for the shapes that leave the canvas corners unpainted; the surfaces that fill their
    // canvas to the edges take Varied.
    const Expect clear = Expect::ClearCorners;
    add("arrow_left", 128, 128, clear, [] { return Arrow(false); });
    add("arrow_right", 128, 128, clear, [] { return Arrow(true); });
    add("button_go", 256, 128, clear, GoButton);
    add("ribbon", 1024, 256, clear, Ribbon);
    add("floor", 256, 256, Expect::Varied, Floor);
    add("wall", 256, 256, Expect::Varied, Wall);
    add("desk", 256, 256, Expect::Varied, Desk);
    add("blackboard", 1024, 256, Expect::Varied, Blackboard);
    add("window", 256, 256, Expect::Varied, WindowView);
    add("door", 256, 512, Expect::Varied, Door);
    add("clock", 128, 128, clear, Clock);
    add("poster0", 256, 256, Expect::Varied, [] { return Poster(0); });
    add("poster1", 256, 256, Expect::Varied, [] { return Poster(1); });
}

}  // namespace art
