#pragma once
// The menu scene built headless on a 1280 x 720 desktop at a fixed local time, with helpers that
// reach its menus and press their buttons.
#include "../menus/MenusFixture.h"
#include "GUI/MainMenuControl.h"
#include "GUI/TeamSelectMenu.h"
#include "GeneralWorldControl.h"
#include "MainMenu/MainMenuScene.h"
#include "Match/PlayerTemplates.h"

class FrontEndTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        players::RegisterPlayerTemplates();
        SetClock("2026-06-15T14:20:00");
    }
    void TearDown() override {
        Application::ClearClock();
        TeamSelectMenu::EnterStartPanel = nullptr;
        MenusTest::TearDown();
    }

    static void SetClock(const std::string& iso) {
        DateTime t;
        ASSERT_TRUE(DateTime::ParseIso(iso, t)) << iso;
        Application::SetClock(t);
    }

    /// Builds "MainMenu" without the lobby, scenery or sound and runs its first frame (the main
    /// menu shows).
    void Build(bool players = true) {
        MainMenuParts parts;
        parts.lobby = false;
        parts.classroom = false;
        parts.stage = false;
        parts.sound = false;
        parts.players = players;
        parts.logo = true;
        LoadScene("MainMenu", [parts] { BuildMainMenu(parts); });
        Frames(1);
    }

    /// The scene as the game builds it: the lobby and its classroom under the front end, and
    /// no GameLogoMenu, so the lobby's start panel comes first.
    void BuildWithLobby() {
        MainMenuParts parts;
        parts.sound = false;
        LoadScene("MainMenu", [parts] { BuildMainMenu(parts); });
        Frames(1);
    }

    static MainMenuControl& Control() { return *MainMenuControl::MenuControl; }
    static Menu& MenuAt(int index) { return *Control().Menus[size_t(index)]; }
    static ButtonNew& ButtonOf(int menu, int button) { return *MenuAt(menu).ButtonAt(button); }
    static GeneralWorldControl& World() { return *GeneralWorldControl::GeneralWorld; }

    /// Clicks a button and runs until it is back at rest (9 frames of shrink, then 9 of grow),
    /// so the next press of it counts.
    void Press(int menu, int button) {
        Click(ButtonOf(menu, button));
        Frames(20);
    }
};
