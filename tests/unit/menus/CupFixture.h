#pragma once
// The cup's five screens built as the menu scene builds them, in a front end with a main menu
// and match options of one button each, over the catalogue's logos and a coin balance.
#include <array>
#include <set>

#include "Common/CupBuilder.h"
#include "Common/MenuBuilder.h"
#include "Cup/CupGraphMenu.h"
#include "Cup/CupLoadMenu.h"
#include "Cup/CupPlayerTeamMenu.h"
#include "Cup/CupSettingsMenu.h"
#include "Cup/CupTeamsMenu.h"
#include "GUI/MainMenuControl.h"
#include "Gameplay/PlayerCreator.h"
#include "GeneralWorldControl.h"
#include "MenusFixture.h"
#include "core/Random.h"
#include "render/Textures.h"

class CupTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Resources::SetRoot(FC_CONTENT_DIR);
        Textures::RegisterLoader();
        Random::InitState(11);
    }

    /// Builds the front end (the stored keys stand) and runs its first frame: every screen hides.
    void Build() {
        LoadScene("Cup", [&] {
            CreateTimeControl();
            world = GameObject::Create("GeneralWorldControl")->AddComponent<GeneralWorldControl>();
            auto* creator = GameObject::Create("PlayerCreator")->AddComponent<PlayerCreator>();
            for (int i = 0; i < 10; ++i) {
                TeamProperties team;
                team.LogoImage = menus::LoadTexture("Textures/Logos/logo" + std::to_string(i));
                creator->Teams.push_back(team);
            }
            control = GameObject::Create("MainMenuControl")->AddComponent<MainMenuControl>();
            control->Menus.assign(10, nullptr);
            mainMenu = MenuWithButton("MainMenu");
            options = MenuWithButton("MatchOptions");
            control->Menus[0] = mainMenu;
            control->Menus[3] = options;
            const std::array<Menu*, 5> cup = BuildCupMenus();
            for (int i = 0; i < 5; ++i) control->Menus[5 + size_t(i)] = cup[size_t(i)];
            load = static_cast<CupLoadMenu*>(cup[0]);
            settings = static_cast<CupSettingsMenu*>(cup[1]);
            teams = static_cast<CupTeamsMenu*>(cup[2]);
            graph = static_cast<CupGraphMenu*>(cup[3]);
            player = static_cast<CupPlayerTeamMenu*>(cup[4]);
        });
        Frames(1);
        mainMenu->Disable();
        options->Disable();
        for (Menu* m : control->Menus) {
            if (!m) continue;
            ASSERT_FALSE(m->gameObject->activeSelf()) << m->ClassName();
        }
    }

    /// Stores a cup of the player's team `own` and the others in `rivals` order, drawn as
    /// CupTeamsMenu.SaveSettings draws it.
    void StoreCup(int own, const std::vector<int>& rivals) {
        PlayerPrefs::SetInt("CupTeamNum", int(rivals.size()) + 1);
        PlayerPrefs::SetInt("CupPlayerTeam", own);
        teams->Show();
        for (int r : rivals) teams->SelectedTeams.push_back(r);
        teams->SaveSettings();
        teams->Disable();
    }

    /// The match of the player's pair as the match scene records it.
    static void PlayResult(bool won) {
        PlayerPrefs::SetInt("PlayedCupMatch", 1);
        PlayerPrefs::SetInt("CupPlayedGameWinner", won ? 1 : 2);
    }

    static int Graph(int level, int p) { return CupGraphMenu::GraphAt(level, p); }
    static bool Visible(const Menu* m) { return m->gameObject->activeSelf(); }

    /// Presses `b` and runs until it has fired, then until it rests again.
    void Press(ButtonNew& b, bool fires = true) {
        Click(b);
        const bool fired = FramesUntil([&] { return b.Clicked; }, 30) <= 30;
        ASSERT_EQ(fired, fires);
        FramesUntil([&] { return b.State == ButtonStates::Normal; }, 60);
    }

    GeneralWorldControl* world = nullptr;
    MainMenuControl* control = nullptr;
    Menu* mainMenu = nullptr;
    Menu* options = nullptr;
    CupLoadMenu* load = nullptr;
    CupSettingsMenu* settings = nullptr;
    CupTeamsMenu* teams = nullptr;
    CupGraphMenu* graph = nullptr;
    CupPlayerTeamMenu* player = nullptr;
};
