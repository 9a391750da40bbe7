// The match's three menu screens — the pause button, the pause screen and the result screen —
// laid out from content/menus_match.json and handed to the HUD as MatchGUI.Menus 0, 1 and 2.
#include "MatchMenus.h"

#include "Common/MenuBuilder.h"
#include "Common/SettingsBuilder.h"
#include "GUI/InGameMenu.h"
#include "GUI/MatchEndMenu.h"
#include "GUI/PauseMenu.h"
#include "GUI/SettingsMenu.h"
#include "Gameplay/MatchGUI.h"
#include "core/Engine.h"

namespace {
using menus::ButtonLayout;
using menus::MenuLayout;
using menus::MenuLayouts;

ButtonLayout MenuButton(Vector2 position, std::string text) {
    ButtonLayout b;
    b.Position = position;
    b.Scale = {0.24f, 0.12f};
    b.Backs = {"Textures/UI/button"};
    b.Text = std::move(text);
    b.FontSize = 0.028f;
    return b;
}

/// The layout used when the content file is missing or leaves something out: the pause button
/// in the top-right corner, clear of the score bar, the clock and the on-screen buttons.
MenuLayouts BuiltInLayout() {
    ButtonLayout pause;
    pause.Position = {0.96f, 0.075f};
    pause.Scale = {0.05f, 0.0889f};
    pause.Backs = {"Textures/UI/pause"};

    // During play the arrows steer and C shoots: only Escape (the pad's Start) presses the pause.
    MenuLayout inGame;
    inGame.Buttons = {pause};
    inGame.Navigable = false;
    inGame.BackButton = 0;

    MenuLayout paused;
    paused.PlayShowSound = true;
    paused.MenuBack = "Textures/UI/menuback";
    paused.TeamBar = "Textures/UI/teambar";
    paused.Buttons = {MenuButton({0.5f, 0.66f}, "继续比赛"), MenuButton({0.5f, 0.82f}, "退出比赛"),
                      MenuButton({0.82f, 0.82f}, "设置")};
    paused.BackButton = 0;

    MenuLayout ended;
    ended.PlayShowSound = true;
    ended.TeamBar = "Textures/UI/teambar";
    ended.Buttons = {MenuButton({0.5f, 0.84f}, "返回"), MenuButton({0.34f, 0.66f}, "抽奖励"),
                     MenuButton({0.66f, 0.66f}, "领取")};
    ended.BackButton = 0;
    ended.InputDelay = 1.0f;  // a key held from the match does not leave the result at once

    return {{"InGameMenu", inGame}, {"PauseMenu", paused}, {"MatchEndMenu", ended}};
}

/// Hands the menus to the scene's HUD once the whole scene exists, whichever add-on built the
/// HUD and in whatever order. A scene without a HUD gets a bare one to hold them.
class MatchMenusLink : public Component {
public:
    std::vector<Menu*> menus;
    void Awake() override {
        MatchGUI* gui = MatchGUI::GeneralMatchGUI;
        if (!gui) gui = GameObject::Create("MatchGUI")->AddComponent<MatchGUI>();
        gui->Menus = menus;
    }
};

}  // namespace

void BuildMatchMenus() {
    const MenuLayouts layouts = menus::LoadMenuLayouts("menus_match.json", BuiltInLayout());
    GameObject* root = GameObject::Create("MatchMenus");
    auto* inGame =
        menus::BuildMenu<InGameMenu>("InGameMenu", layouts.at("InGameMenu"), root->transform);
    auto* paused =
        menus::BuildMenu<PauseMenu>("PauseMenu", layouts.at("PauseMenu"), root->transform);
    paused->TeamBar = menus::LoadTexture(layouts.at("PauseMenu").TeamBar);
    auto* ended =
        menus::BuildMenu<MatchEndMenu>("MatchEndMenu", layouts.at("MatchEndMenu"), root->transform);
    ended->TeamBar = menus::LoadTexture(layouts.at("MatchEndMenu").TeamBar);
    // The settings screen of the pause menu: the match stays paused under it, and its back
    // button shows the pause menu again.
    SettingsMenu* settings = BuildSettingsMenu(root->transform);
    settings->OnClose = [paused] { paused->Show(); };
    paused->SettingsScreen = settings;
    root->AddComponent<MatchMenusLink>()->menus = {inGame, paused, ended};
}
