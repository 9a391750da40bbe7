// The front end's own art: the title, the balance plate, the match-length cards and the splash
// pictures, in the look of the match's menus (gold outlined letters, cream cards, navy plates),
// and the program's desktop icon.
#include "Art.h"
#include "StrokeFont.h"

namespace art {
namespace {

constexpr Color kWhite = {1, 1, 1, 1};
constexpr Color kInk = {0.13f, 0.11f, 0.16f, 1};

/// Bold letters as the match banners have them: dark outline, white rim, a gold face with gloss.
void GoldLetters(Canvas& cv, const std::string& text, Vec2 centre, float cap, float maxWidth,
                 float tracking = 0.5f) {
    const int W = cv.Width(), H = cv.Height();
    const float width = TextWidth(text, cap, tracking);
    if (width > maxWidth) cap *= maxWidth / width;
    const TextLayout t = LayoutCentred(text, centre, cap, tracking);
    const float hw = cap * 0.09f;
    const float pad = hw + cap * 0.12f + 4;
    const Box box{std::max(0.0f, t.bounds.x0 - pad), std::max(0.0f, t.bounds.y0 - pad),
                  std::min(float(W), t.bounds.x1 + pad), std::min(float(H), t.bounds.y1 + pad)};
    std::vector<float> field(size_t(W) * H, 1e9f);
    for (int y = int(box.y0); y < int(box.y1); ++y)
        for (int x = int(box.x0); x < int(box.x1); ++x)
            field[size_t(y) * W + x] = SdText(t, {x + 0.5f, y + 0.5f}, 0);
    auto at = [&field, W](float grow) {
        return [&field, W, grow](Vec2 p) { return field[size_t(p.y) * W + size_t(p.x)] - grow; };
    };
    Canvas letters(W, H);
    Fill(letters, box, at(hw + cap * 0.11f), Solid{kInk});
    Fill(letters, box, at(hw + cap * 0.06f), Solid{kWhite});
    Fill(letters, box, at(hw),
         Linear{{0, t.bounds.y0},
                {0, t.bounds.y1},
                {{0, Hex(0xFFF59D)}, {0.55f, Hex(0xFFC107)}, {1, Hex(0xFF8F00)}}});
    auto gloss = at(hw * 0.45f);
    Fill(
        letters, box,
        [&](Vec2 p) { return Intersect(gloss(p), p.y - (t.bounds.y0 + cap * 0.35f)); },
        Solid{Hex(0xFFFFFF, 0.45f)});
    cv.Composite(ShadowOf(letters, Hex(0x000000, 0.4f), cap * 0.04f, 0, int(cap * 0.05f)), 0, 0);
    cv.Composite(letters, 0, 0);
}

/// A football seen face on: white disc, a dark centre pentagon and cut panels at the rim.
void Football(Canvas& cv, Vec2 c, float r) {
    FillCircle(cv, c, r + r * 0.07f, kInk);
    FillCircle(
        cv, c, r,
        Radial{c + Vec2{-r * 0.35f, -r * 0.4f}, r * 1.6f, {{0, kWhite}, {1, Hex(0xCFD8DC)}}});
    FillPolygon(cv, RegularPolygon(c, r * 0.36f, 5), kInk);
    for (int k = 0; k < 5; ++k) {
        const float a = -90 + 36 + k * 72.0f;
        auto pent = RegularPolygon(Polar(c, r * 1.02f, a), r * 0.3f, 5, a + 180);
        Fill(
            cv, Around(c, r),
            [&](Vec2 p) { return Intersect(SdPolygon(p, pent), SdCircle(p, c, r)); }, Solid{kInk});
        Line(cv, Polar(c, r * 0.36f, a), Polar(c, r * 0.72f, a), r * 0.06f, kInk);
    }
}

/// The game's mark: a red blossom of eight petals around a football.
void Blossom(Canvas& cv, Vec2 c, float r) {
    Canvas layer(cv.Width(), cv.Height());
    for (int k = 0; k < 8; ++k) {
        const float a = k * 45.0f - 90;
        const Vec2 tip = Polar(c, r, a);
        Fill(
            layer, Around(c, r * 1.1f), [&](Vec2 p) { return SdLeaf(p, c, tip, r * 0.42f); },
            Linear{{c.x, c.y - r}, {c.x, c.y + r}, {{0, Hex(0xFF6F91)}, {1, Hex(0xD81B60)}}});
        Line(layer, Polar(c, r * 0.4f, a), Polar(c, r * 0.82f, a), r * 0.025f,
             Hex(0xFFFFFF, 0.35f));
    }
    FillCircle(layer, c, r * 0.5f, Hex(0xFFD54F));
    Football(layer, c, r * 0.42f);
    cv.Composite(ShadowOf(layer, Hex(0x000000, 0.3f), r * 0.05f, 0, int(r * 0.05f)), 0, 0);
    cv.Composite(layer, 0, 0);
}

/// The ribbon the title sits on, as on the match's pop-up banners.
void Ribbon(Canvas& cv, Vec2 c, Vec2 half) {
    for (float s : {-1.0f, 1.0f}) {
        const float x = c.x + s * (half.x - 20);
        std::vector<Vec2> t = {{x, c.y - half.y * 0.55f},
                               {x + s * half.y * 1.6f, c.y - half.y * 0.4f},
                               {x + s * half.y * 1.1f, c.y + half.y * 0.3f},
                               {x + s * half.y * 1.6f, c.y + half.y},
                               {x, c.y + half.y * 0.9f}};
        FillPolygon(cv, t, Hex(0xB71C1C));
    }
    Canvas band(cv.Width(), cv.Height());
    FillRoundRect(band, c, half, half.y * 0.35f, kWhite);
    FillRoundRect(
        band, c, half - Vec2{7, 7}, half.y * 0.25f,
        Linear{{0, c.y - half.y}, {0, c.y + half.y}, {{0, Hex(0xFF5252)}, {1, Hex(0xC62828)}}});
    cv.Composite(ShadowOf(band, Hex(0x000000, 0.35f), 6, 0, 6), 0, 0);
    cv.Composite(band, 0, 0);
}

Canvas Title() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Blossom(cv, {512, 180}, 160);
    Ribbon(cv, {512, 400}, {430, 66});
    GoldLetters(cv, "FLOWER CUP", {512, 400}, 96, 760);
    for (Vec2 s : {Vec2{150, 300}, Vec2{880, 310}, Vec2{300, 90}, Vec2{740, 70}}) {
        FillPolygon(cv, StarPoints(s, 26, 7, 4, 0), kWhite);
        FillPolygon(cv, StarPoints(s, 15, 4, 4, 0), Hex(0xFFF176));
    }
    return cv;
}

/// The plate behind the coin and the balance, in the score bar's navy.
Canvas Back1() {
    const int W = 512, H = 256;
    Canvas cv(W, H);
    const Vec2 c{256, 128};
    FillRoundRect(cv, c + Vec2{0, 6}, {236, 100}, 60, Hex(0x000000, 0.25f), 8);
    FillRoundRect(cv, c, {236, 100}, 60, Hex(0xFFFFFF, 0.95f));
    FillRoundRect(
        cv, c, {226, 90}, 52,
        Linear{{0, 38}, {0, 218}, {{0, Hex(0x2F5BB5, 0.92f)}, {1, Hex(0x14244F, 0.92f)}}});
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            return Intersect(SdRoundRect(p, c, {214, 78}, 44), p.y - 118);
        },
        Solid{Hex(0xFFFFFF, 0.12f)});
    return cv;
}

/// A match-length card: a cream card, a clock with the minutes marked in the card's colour,
/// and the number of minutes in gold letters.
Canvas TimeCard(int minutes, uint32_t accent) {
    const int S = 256;
    Canvas cv(S, S);
    const Vec2 c{128, 128};
    FillRoundRect(cv, c + Vec2{0, 5}, {118, 118}, 34, Hex(0x000000, 0.25f), 6);
    FillRoundRect(cv, c, {118, 118}, 34, Hex(0xFFB74D));
    FillRoundRect(cv, c, {110, 110}, 28,
                  Linear{{0, 18}, {0, 238}, {{0, Hex(0xFFFDF5)}, {1, Hex(0xFFF1D6)}}});
    const Vec2 clock{128, 96};
    const float r = 62;
    FillCircle(cv, clock, r + 6, Hex(accent));
    FillCircle(cv, clock, r, kWhite);
    // The slice of the hour the match lasts.
    const float sweep = 360.0f * float(minutes) / 60.0f;
    Fill(
        cv, Around(clock, r),
        [&](Vec2 p) {
            Vec2 d = p - clock;
            float a = std::atan2(d.x, -d.y) * 180.0f / kPi;
            if (a < 0) a += 360;
            return a <= sweep ? SdCircle(p, clock, r - 6) : 1.0f;
        },
        Solid{WithAlpha(Hex(accent), 0.35f)});
    for (int k = 0; k < 12; ++k)
        Line(cv, Polar(clock, r - 12, k * 30.0f), Polar(clock, r - 4, k * 30.0f), 3, kInk);
    Line(cv, clock, Polar(clock, r * 0.72f, -90), 7, kInk);
    Line(cv, clock, Polar(clock, r * 0.72f, sweep - 90), 5, Hex(accent));
    FillCircle(cv, clock, 8, kInk);
    GoldLetters(cv, std::to_string(minutes) + " MIN", {128, 206}, 40, 200, 0.4f);
    return cv;
}

/// The first splash picture: the maker's card on a deep blue night.
Canvas Splash0() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) { return Gradient({{0, Hex(0x0D1B3E)}, {1, Hex(0x1E3A78)}}, p.y / H); });
    Rng rng(5);
    for (int i = 0; i < 60; ++i) {
        Vec2 s{rng.Uniform(0, float(W)), rng.Uniform(0, float(H))};
        FillCircle(cv, s, rng.Uniform(1, 2.6f), Hex(0xFFFFFF, rng.Uniform(0.3f, 0.8f)));
    }
    Blossom(cv, {512, 200}, 110);
    GoldLetters(cv, "FLOWER CUP TEAM", {512, 390}, 56, 700);
    return cv;
}

/// The second splash picture, up while the menus load: sky, hills and the title.
Canvas Splash1() {
    const int W = 1024, H = 512;
    Canvas cv(W, H);
    Paint(cv, [&](Vec2 p) {
        return Gradient({{0, Hex(0x6EC6FF)}, {0.65f, Hex(0xCDEEFF)}, {1, Hex(0xE8F8FF)}}, p.y / H);
    });
    Fill(
        cv, {0, 300, float(W), float(H)},
        [&](Vec2 p) { return (380 + 30 * std::sin(p.x / W * 2 * kPi + 0.4f)) - p.y; },
        Linear{{0, 350}, {0, float(H)}, {{0, Hex(0x9CCC65)}, {1, Hex(0x558B2F)}}});
    Canvas title = Title().Resized(768, 384);
    cv.Composite(title, 128, 40);
    GoldLetters(cv, "LOADING", {512, 468}, 30, 300);
    return cv;
}

/// The program's icon for the desktop: the mark on a rounded sky tile over a green hill, painted
/// at 512 and averaged down, so each size is the same picture.
Canvas Icon() {
    const int S = 512;
    Canvas cv(S, S);
    const Vec2 c{256, 256};
    FillRoundRect(cv, c + Vec2{0, 8}, {228, 228}, 92, Hex(0x000000, 0.3f), 10);
    FillRoundRect(cv, c, {228, 228}, 92, kWhite);
    FillRoundRect(cv, c, {216, 216}, 82,
                  Linear{{0, 40}, {0, 472}, {{0, Hex(0x4FC3F7)}, {1, Hex(0xB3E5FC)}}});
    Fill(
        cv, Whole(cv),
        [&](Vec2 p) {
            return Intersect(SdRoundRect(p, c, {216, 216}, 82), SdCircle(p, {256, 900}, 520));
        },
        Linear{{0, 380}, {0, 472}, {{0, Hex(0x7CB342)}, {1, Hex(0x33691E)}}});
    Blossom(cv, {256, 250}, 178);
    return cv;
}

}  // namespace

void AddFrontEnd(std::vector<Asset>& out) {
    // Icons/NxN/flowercup: the hicolor sizes the install puts under share/icons.
    for (int size : {16, 32, 48, 64, 128, 256, 512})
        out.push_back({"Icons/" + std::to_string(size) + "x" + std::to_string(size) + "/flowercup",
                       size, size, Expect::ClearCorners, [size] {
                           Canvas icon = Icon();
                           return size == 512 ? icon : icon.Resized(size, size);
                       }});
    auto add = [&](const char* name, int w, int h, Expect e, std::function<Canvas()> f) {
        out.push_back({std::string("Textures/UI/") + name, w, h, e, std::move(f)});
    };
    const Expect clear = Expect::ClearCorners;
    add("title", 1024, 512, clear, Title);
    add("back1", 512, 256, clear, Back1);
    add("time3", 256, 256, clear, [] { return TimeCard(3, 0x43A047); });
    add("time5", 256, 256, clear, [] { return TimeCard(5, 0x1E88E5); });
    add("time10", 256, 256, clear, [] { return TimeCard(10, 0xE53935); });
    add("splash0", 1024, 512, Expect::Varied, Splash0);
    add("splash1", 1024, 512, Expect::Varied, Splash1);
}

}  // namespace art
