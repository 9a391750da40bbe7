/*
 * Builds the cup's five screens and wires their pictures. BuildCupMenus passes BuiltInLayout to
 * the layout loader as the fallback for menus_cup.json, creates each screen through Build, then
 * assigns textures. On the team and bracket screens three fixed buttons come first and the team or
 * flag buttons start at kFirstExtra; MoveOut relies on that order when it collects them into the
 * screen's own list. CupFlagPlace supplies the bracket positions to the built-in layout and to
 * callers outside.
 */
#include "CupBuilder.h"

#include <string>

#include "Common/MenuBuilder.h"
#include "Cup/CupGraphMenu.h"
#include "Cup/CupLoadMenu.h"
#include "Cup/CupPlayerTeamMenu.h"
#include "Cup/CupSettingsMenu.h"
#include "Cup/CupTeamsMenu.h"
#include "GUI/ButtonNew.h"
#include "core/Engine.h"
#include "gui/GUI.h"

namespace {
using menus::ButtonLayout;
using menus::MenuLayout;
using menus::MenuLayouts;

constexpr int kTeamButtons = 10;
constexpr int kFlags = 15;
constexpr int kFirstExtra = 3;  // team buttons and flag buttons follow the three fixed buttons
const Vector2 kSlotSize{0.07f, 0.1244f};  // a square on a 16:9 screen
// Nearly square too: on a 16:9 screen 0.068 * 16 = 1.088 against 0.12 * 9 = 1.08.
const Vector2 kTeamSize{0.068f, 0.12f};
// The top row hangs from low in its buttons, so the participant counter fits between the rows.
const Vector2 kTopRowOrigin{0.5f, 0.68f};

ButtonLayout At(Vector2 position, Vector2 scale, std::string back = "", std::string text = "",
                float fontSize = 0.026f) {
    ButtonLayout b;
    // Compared before `back` is moved from below; after the move its content can't be relied on.
    if (back == "Textures/Cup/slot") b.ImageSize = {0.84f, 0.84f};  // the slot's rim shows
    b.Position = position;
    b.Scale = scale;
    // An empty path leaves Backs empty; a listed empty path would become a null texture entry in
    // ApplyLayout.
    if (!back.empty()) b.Backs = {std::move(back)};
    b.Text = std::move(text);
    b.FontSize = fontSize;
    return b;
}

// Settings common to the five screens. BackButton is index 0, so every layout below has to list
// `back` first.
MenuLayout Screen(int defaultFocus) {
    MenuLayout m;
    m.PlayShowSound = true;
    m.MenuBack = "Textures/UI/menuback";
    m.BackButton = 0;
    m.DefaultFocus = defaultFocus;
    return m;
}

/// The layout when the content file is missing or leaves something out.
MenuLayouts BuiltInLayout() {
    const std::string button = "Textures/UI/button";
    const ButtonLayout back = At({0.9f, 0.08f}, {0.14f, 0.1f}, button, "返回");
    const ButtonLayout coins = At({0.14f, 0.9f}, {0.24f, 0.1f}, button, "15 Free Coins", 0.018f);
    const ButtonLayout accept = At({0.5f, 0.86f}, {0.22f, 0.12f}, button, "确定");

    // Focus starts on button 1, the new cup.
    MenuLayout load = Screen(1);
    load.Buttons = {back, At({0.5f, 0.45f}, {0.3f, 0.14f}, button, "新的杯赛", 0.03f),
                    At({0.5f, 0.65f}, {0.3f, 0.14f}, button, "继续杯赛", 0.03f), coins};

    // Focus starts on button 3, `accept`. Button 1 has no back or text, just the picture set
    // below.
    MenuLayout settings = Screen(3);
    settings.Buttons = {back, At({0.5f, 0.45f}, {0.36f, 0.3f}), coins, accept};
    settings.Buttons[1].Image = "Textures/Cup/teams4";

    MenuLayout teams = Screen(1);
    teams.Buttons = {back, accept, coins};
    // Two rows of five, with columns at sixths of the width: i = 0 gives x = 1/6, i = 4 gives 5/6,
    // and i = 7 is column 2 of the lower row, x = 3/6, y = 0.6.
    for (int i = 0; i < kTeamButtons; ++i) {
        teams.Buttons.push_back(
            At({float(i % 5 + 1) / 6.0f, i < 5 ? 0.4f : 0.6f}, kTeamSize, "Textures/Cup/slot"));
        if (i < 5) teams.Buttons.back().Origin = kTopRowOrigin;
    }
    // Copied after the loop, so it already holds the ten team buttons; it differs in starting the
    // focus on the first of them instead of on `accept`.
    MenuLayout player = teams;
    player.DefaultFocus = kFirstExtra;

    MenuLayout graph = Screen(1);
    graph.Buttons = {back, At({0.5f, 0.9f}, {0.26f, 0.12f}), coins};
    graph.Buttons[1].Image = "Textures/Cup/next";
    // Flag i becomes button 3 + i, which makes 18 buttons in all before MoveOut shortens the list.
    for (int i = 0; i < kFlags; ++i) {
        const CupSlotPlace p = CupFlagPlace(i);
        graph.Buttons.push_back(At({p.x, p.y}, kSlotSize, "Textures/Cup/slot"));
    }
    // Build looks the layouts up by these names, so a name changed here must change in
    // BuildCupMenus too.
    return {{"CupLoadMenu", load},
            {"CupSettingsMenu", settings},
            {"CupTeamsMenu", teams},
            {"CupGraphMenu", graph},
            {"CupPlayerTeamMenu", player}};
}

// One skin shared by all five screens for their own labels; changing it through one screen changes
// the others. It is static because the menus keep its address. Unlike menus::ButtonSkin, it leaves
// the label alignment at its default.
GUISkin* LabelSkin() {
    static GUISkin skin = [] {
        GUISkin s;
        s.label.normal.textColor = Color::white();
        s.label.wordWrap = false;
        return s;
    }();
    return &skin;
}

/// Buttons from index `first` on leave the menu's list for `out`: they are drawn and laid out
/// by the screen, not focused or pressed as its fixed buttons.
void MoveOut(Menu& menu, int first, int count, std::vector<Ref<ButtonNew>>& out, bool keep) {
    out.clear();
    // Entry i of `out` is button first + i, so the screen can go by team or slot number. This has
    // to run before the list is cut below.
    for (int i = 0; i < count; ++i) out.push_back(menu.ButtonAt(first + i));
    // With `keep` the buttons stay in both lists. The size check stops resize from lengthening a
    // short list with empty entries.
    if (!keep && int(menu.Buttons.size()) > first) menu.Buttons.resize(size_t(first));
}

// The skin set here is the menu's own; the buttons get menus::ButtonSkin through BuildMenu's
// default argument.
template <class T>
T* Build(const MenuLayouts& layouts, const char* name, Transform* parent) {
    T* menu = menus::BuildMenu<T>(name, layouts.at(name), parent);
    menu->Skin = LabelSkin();
    return menu;
}
}  // namespace

// Slots run level by level: 0-7, 8-11, 12-13, then 14 for the winner. Up to the final, a slot's
// height is midway between two slots of the level before: slot 8 is at (0.27 + 0.43) / 2 = 0.35,
// and slot 12 at (0.35 + 0.67) / 2 = 0.51. A slot outside 0-14 gives {0, 0}.
CupSlotPlace CupFlagPlace(int slot) {
    // Level 1 down both sides, level 2 and the final stepping in, the winner above the middle.
    static const CupSlotPlace places[kFlags] = {
        {0.08f, 0.27f}, {0.08f, 0.43f}, {0.08f, 0.59f}, {0.08f, 0.75f},  // level 1, left
        {0.92f, 0.27f}, {0.92f, 0.43f}, {0.92f, 0.59f}, {0.92f, 0.75f},  // level 1, right
        {0.24f, 0.35f}, {0.24f, 0.67f}, {0.76f, 0.35f}, {0.76f, 0.67f},  // level 2
        {0.39f, 0.51f}, {0.61f, 0.51f},                                  // the final
        {0.5f, 0.27f},                                                   // the winner
    };
    return slot >= 0 && slot < kFlags ? places[slot] : CupSlotPlace{0, 0};
}

std::array<Menu*, 5> BuildCupMenus(Transform* parent) {
    const MenuLayouts layouts = menus::LoadMenuLayouts("menus_cup.json", BuiltInLayout());

    auto* load = Build<CupLoadMenu>(layouts, "CupLoadMenu", parent);

    auto* settings = Build<CupSettingsMenu>(layouts, "CupSettingsMenu", parent);
    settings->TeamNumTexts = {menus::LoadTexture("Textures/Cup/teams4"),
                              menus::LoadTexture("Textures/Cup/teams8")};

    // Loaded once here because several screens below use the same three pictures.
    Texture2D* slot = menus::LoadTexture("Textures/Cup/slot");
    Texture2D* selected = menus::LoadTexture("Textures/Cup/slot_selected");
    Texture2D* own = menus::LoadTexture("Textures/Cup/slot_player");

    auto* teams = Build<CupTeamsMenu>(layouts, "CupTeamsMenu", parent);
    // The team buttons stay in the menu's list as well, so DefaultFocus = kFirstExtra on the
    // player screen still points at a button.
    MoveOut(*teams, kFirstExtra, kTeamButtons, teams->TeamButtons, true);
    teams->SelectBack = selected;
    teams->DeselectBack = slot;
    teams->PlayerSelectBack = own;
    teams->Text1 = menus::LoadTexture("Textures/Cup/title_teams");
    teams->ChosenMark = menus::LoadTexture("Textures/UI/checked");

    auto* graph = Build<CupGraphMenu>(layouts, "CupGraphMenu", parent);
    // The flags leave the menu's list, which keeps just its three fixed buttons; from here on they
    // are reached through FlagButtons.
    MoveOut(*graph, kFirstExtra, kFlags, graph->FlagButtons, false);
    graph->TeamBack = slot;
    graph->PlayerTeamBack = own;
    graph->GraphLines = menus::LoadTexture("Textures/Cup/lines");
    graph->ContTextImage1 = menus::LoadTexture("Textures/Cup/finish");

    auto* player = Build<CupPlayerTeamMenu>(layouts, "CupPlayerTeamMenu", parent);
    MoveOut(*player, kFirstExtra, kTeamButtons, player->TeamButtons, true);
    player->SelectBack = selected;
    player->DeselectBack = slot;
    player->Text1 = menus::LoadTexture("Textures/Cup/title_player");

    return {load, settings, teams, graph, player};
}
