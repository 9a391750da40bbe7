// The cup's screens: the bracket lines under the fifteen flag buttons, the slot backgrounds of
// team and flag buttons, and the art of the count, next-match and finish buttons and the titles.
// Their words are Chinese, in the system font, like the buttons' labels beside them.
#include "Art.h"
#include "FontText.h"
#include "StrokeFont.h"

namespace art {
namespace {

constexpr Color kInk = {0.13f, 0.11f, 0.16f, 1};
constexpr Color kGold = {1.0f, 0.78f, 0.18f, 1};

// The flag buttons' places as the cup layout (content/menus_cup.json) gives them, fractions of
// the screen; the line graphic is drawn over the whole screen.
struct Place {
    float x, y;
};
constexpr Place kSlots[15] = {
    {0.08f, 0.27f}, {0.08f, 0.43f}, {0.08f, 0.59f}, {0.08f, 0.75f}, {0.92f, 0.27f},
    {0.92f, 0.43f}, {0.92f, 0.59f}, {0.92f, 0.75f}, {0.24f, 0.35f}, {0.24f, 0.67f},
    {0.76f, 0.35f}, {0.76f, 0.67f}, {0.39f, 0.51f}, {0.61f, 0.51f}, {0.5f, 0.27f},
};
constexpr float kSlotHalfW = 0.035f, kSlotHalfH = 0.0622f;

// The bracket: each pair's lines meet at a joint halfway to the slot of its winner. Drawn as a
// dark outline under a white line with gold joints, so it reads on sky and on grass.
Canvas Lines() {
    const int W = 1024, H = 512;
    std::vector<std::vector<Vec2>> paths;
    auto px = [&](float x, float y) { return Vec2{x * W, y * H}; };
    // Pair (a, b) feeding slot w from the side `side` (-1 left of w, +1 right of w).
    auto pair = [&](int a, int b, int w) {
        const Place pa = kSlots[a], pb = kSlots[b], pw = kSlots[w];
        const float dir = pw.x > pa.x ? 1.0f : -1.0f;
        const float from = pa.x + dir * kSlotHalfW, to = pw.x - dir * kSlotHalfW;
        const float joint = (from + to) * 0.5f;
        paths.push_back({px(from, pa.y), px(joint, pa.y), px(joint, pb.y), px(from, pb.y)});
        paths.push_back({px(joint, pw.y), px(to, pw.y)});
    };
    pair(0, 1, 8);
    pair(2, 3, 9);
    pair(4, 5, 10);
    pair(6, 7, 11);
    pair(8, 9, 12);
    pair(10, 11, 13);
    // The final: the two finalists face each other, and the line rises to the winner.
    const Place f0 = kSlots[12], f1 = kSlots[13], w = kSlots[14];
    paths.push_back({px(f0.x + kSlotHalfW, f0.y), px(f1.x - kSlotHalfW, f1.y)});
    paths.push_back({px(w.x, f0.y), px(w.x, w.y + kSlotHalfH)});

    Canvas lines(W, H);
    for (const auto& p : paths) StrokePolyline(lines, p, 11, Solid{WithAlpha(kInk, 0.55f)});
    for (const auto& p : paths) StrokePolyline(lines, p, 5, Solid{Hex(0xFFFFFF)});
    // Gold knots where a pair's lines meet, and a glow behind the winner's slot.
    for (const auto& p : paths)
        if (p.size() == 4) {
            FillCircle(lines, p[1] + (p[2] - p[1]) * 0.5f, 8, kInk);
            FillCircle(lines, p[1] + (p[2] - p[1]) * 0.5f, 6, kGold);
        }
    Canvas cv(W, H);
    const Vec2 top = px(w.x, w.y);
    Fill(
        cv, Around(top, 110), [&](Vec2 p) { return SdCircle(p, top, 100); },
        Radial{top,
               100,
               {{0, Hex(0xFFE27A, 0.85f)}, {0.55f, Hex(0xFFC62E, 0.35f)}, {1, Hex(0xFFC62E, 0)}}});
    for (int i = 0; i < 8; ++i) {
        const float a = -90 + (i - 3.5f) * 22.0f;
        Line(cv, Polar(top, 52, a), Polar(top, 84, a), 5, Hex(0xFFE27A, 0.8f));
    }
    cv.Composite(ShadowOf(lines, Hex(0x000000, 0.25f), 3, 0, 3), 0, 0);
    cv.Composite(lines, 0, 0);
    return cv;
}

// A slot: a rounded card behind a team's logo. The plain one is pale, the chosen one blue, the
// player's gold.
Canvas Slot(Color face, Color rim) {
    const int S = 128;
    Canvas cv(S, S);
    const Vec2 c{64, 64};
    FillRoundRect(cv, c + Vec2{0, 3}, {58, 58}, 20, Hex(0x000000, 0.3f), 4);
    FillRoundRect(cv, c, {58, 58}, 20, rim);
    FillRoundRect(cv, c, {50, 50}, 15,
                  Linear{{0, 14}, {0, 114}, {{0, Shade(face, 0.35f)}, {1, Shade(face, -0.1f)}}});
    return cv;
}

// Chinese words in the system font, centred on `c` and no wider than `room`: false when no
// installed font has them.
bool PaintWords(Canvas& cv, const std::string& words, Vec2 c, float height, float room,
                int outline) {
    int size = int(height);
    Canvas text = FontText(words, size, Hex(0xFFFFFF), kInk, outline);
    if (text.Width() == 0) return false;
    if (float(text.Width()) > room) {
        size = int(float(size) * room / float(text.Width()));
        text = FontText(words, size, Hex(0xFFFFFF), kInk, outline);
    }
    cv.Composite(text, int(c.x - float(text.Width()) * 0.5f),
                 int(c.y - float(text.Height()) * 0.5f));
    return true;
}

// A wide button face with its words in Chinese, or, with no font for them, `latin` in the
// stroke font.
Canvas Banner(const std::string& words, const std::string& latin, int w, int h, Color base) {
    Canvas cv(w, h);
    const Vec2 c{w * 0.5f, h * 0.5f};
    const Vec2 half{w * 0.5f - 8, h * 0.5f - 10};
    FillRoundRect(cv, c + Vec2{0, 6}, half, h * 0.3f, Shade(base, -0.45f));
    FillRoundRect(cv, c, half, h * 0.3f,
                  Linear{{0, c.y - half.y},
                         {0, c.y + half.y},
                         {{0, Shade(base, 0.3f)}, {0.5f, base}, {1, Shade(base, -0.15f)}}});
    if (PaintWords(cv, words, c, h * 0.5f, float(w - 70), std::max(3, h / 28))) return cv;
    float cap = h * 0.36f;
    while (TextWidth(latin, cap) > w - 70 && cap > 8) cap -= 1;
    TextLayout t = LayoutCentred(latin, c, cap);
    const Box box{t.bounds.x0 - 12, t.bounds.y0 - 12, t.bounds.x1 + 12, t.bounds.y1 + 12};
    Fill(
        cv, box, [&](Vec2 p) { return SdText(t, p, cap * 0.16f); }, Solid{kInk});
    Fill(
        cv, box, [&](Vec2 p) { return SdText(t, p, cap * 0.09f); }, Solid{Hex(0xFFFFFF)});
    return cv;
}

// The count of a cup: the number large, "TEAMS" under it, with as many little shields.
Canvas Count(int teams) {
    const int W = 512, H = 256;
    Canvas cv(W, H);
    FillRoundRect(cv, {256, 134}, {236, 110}, 40, Hex(0x000000, 0.3f), 6);
    FillRoundRect(cv, {256, 128}, {236, 110}, 40, Hex(0xFFFFFF));
    FillRoundRect(cv, {256, 128}, {226, 100}, 34,
                  Linear{{0, 28}, {0, 228}, {{0, Hex(0x4FA3F7)}, {1, Hex(0x1C4FA8)}}});
    const std::string digits = std::to_string(teams);
    TextLayout n = LayoutCentred(digits, {256, 96}, 84);
    const Box nb{n.bounds.x0 - 20, n.bounds.y0 - 20, n.bounds.x1 + 20, n.bounds.y1 + 20};
    Fill(
        cv, nb, [&](Vec2 p) { return SdText(n, p, 14); }, Solid{kInk});
    Fill(
        cv, nb, [&](Vec2 p) { return SdText(n, p, 9); }, Solid{kGold});
    if (!PaintWords(cv, "支球队", {256, 170}, 36, 300, 3)) {
        TextLayout t = LayoutCentred("TEAMS", {256, 172}, 26);
        const Box tb{t.bounds.x0 - 8, t.bounds.y0 - 8, t.bounds.x1 + 8, t.bounds.y1 + 8};
        Fill(
            cv, tb, [&](Vec2 p) { return SdText(t, p, 4); }, Solid{Hex(0xFFFFFF)});
    }
    for (int i = 0; i < teams; ++i) {
        const float x = 256 + (i - (teams - 1) * 0.5f) * 30;
        FillCircle(cv, {x, 208}, 10, kInk);
        FillCircle(cv, {x, 208}, 7, i == 0 ? kGold : Hex(0xFFFFFF));
    }
    return cv;
}

// A title ribbon in the stroke font, in the middle half of its height: the title's rectangle
// reaches down to the first row of team buttons.
Canvas Title(const std::string& words, const std::string& latin) {
    Canvas cv(1024, 256);
    cv.Composite(Banner(words, latin, 1024, 128, Hex(0xE8594A)), 0, 40);
    return cv;
}

}  // namespace

void AddCup(std::vector<Asset>& out) {
    auto add = [&](const char* name, int w, int h, std::function<Canvas()> f) {
        out.push_back(
            {std::string("Textures/Cup/") + name, w, h, Expect::ClearCorners, std::move(f)});
    };
    add("lines", 1024, 512, Lines);
    add("slot", 128, 128, [] { return Slot(Hex(0xEEF3F8), Hex(0xFFFFFF)); });
    add("slot_selected", 128, 128, [] { return Slot(Hex(0x4FA3F7), Hex(0x1C6FE0)); });
    add("slot_player", 128, 128, [] { return Slot(Hex(0xFFD23F), Hex(0xFF8C1A)); });
    add("next", 512, 128,
        [] { return Banner("下一场比赛", "NEXT MATCH", 512, 128, Hex(0x2EA44F)); });
    add("finish", 512, 128, [] { return Banner("主菜单", "MAIN MENU", 512, 128, Hex(0xE08A00)); });
    add("teams4", 512, 256, [] { return Count(4); });
    add("teams8", 512, 256, [] { return Count(8); });
    add("title_player", 1024, 256, [] { return Title("选择你的球队", "YOUR TEAM"); });
    add("title_teams", 1024, 256, [] { return Title("选择对手", "YOUR RIVALS"); });
}

}  // namespace art
