/*
 * Runs the screen where the two sides of a quick match get their teams. Start wires the back and
 * accept buttons, Show resets the choice and refreshes names, logos and previews, and Update polls
 * the free-coins button and the back keys. Team1 and Team2 hold the choice until accept writes it
 * to PlayerPrefs and opens Menus[3].
 */
#include "TeamSelectMenu.h"

#include "ControlBindings.h"
#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "GUI/FrontEnd.h"
#include "GUI/MainMenu.h"
#include "GUI/MainMenuControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/PlayerCreator.h"
#include "SavedState.h"
#include "core/Application.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "prefs/PlayerPrefs.h"

namespace {
using frontend::Fired;
using frontend::MenuAt;
constexpr int kRoles[] = {0, 1, 6, 7, 8, 9, 11};

// Joins three consecutive players' names, one per row: first = 3 reads slots 3, 4 and 5. An empty
// slot still gets its line break, so the other names keep their rows.
std::string Names(int first) {
    std::string text;
    MainMenuControl* control = MainMenuControl::MenuControl;
    for (int i = first; i < first + 3; ++i) {
        const Player* p = control ? control->Players[size_t(i)] : nullptr;
        if (i > first) text += "\n";
        if (p) text += p->PlayerName;
    }
    return text;
}

Texture2D* LogoOf(int team) {
    PlayerCreator* creator = PlayerCreator::GeneralCreator;
    // A missing creator or an index outside Teams gives no logo instead of an out-of-range read.
    if (!creator || team < 0 || team >= int(creator->Teams.size())) return nullptr;
    return creator->Teams[size_t(team)].LogoImage;
}
}  // namespace

void TeamSelectMenu::Start() {
    HideOnFirstRun();
    frontend::HideUnusedButtons(*this, kRoles);
    if (ButtonNew* back = ButtonAt(0)) {
        back->ButtonClicked.Add([this] { OnClickBtnFastRacePanel(); });
        back->ButtonClicked.Add([this] { Disable(); });
    }
    if (ButtonNew* accept = ButtonAt(1)) {
        accept->ButtonClicked.Add([this] { SaveSelectedTeams(); });
        accept->ButtonClicked.Add([] {
            if (Menu* options = MenuAt(3)) options->Show();
        });
        accept->ButtonClicked.Add([this] { Disable(); });
    }
}

void TeamSelectMenu::Show() {
    Menu::Show();
    MainMenuControl* control = MainMenuControl::MenuControl;
    // Reached without the lobby (main-menu button 2), the line-up may not exist yet.
    if (control) control->BuildPreview();
    if (ButtonNew* names1 = ButtonAt(8)) names1->Text = Names(0);
    if (ButtonNew* names2 = ButtonAt(9)) names2->Text = Names(3);
    // Each opening starts again from teams 0 and 1; an earlier choice is not kept.
    Team1 = 0;
    Team2 = 1;
    if (control) control->ChangePlayer(1, Team1);
    if (ButtonNew* logo1 = ButtonAt(6)) logo1->Image = LogoOf(Team1);
    if (control) control->ChangePlayer(2, Team2);
    if (ButtonNew* logo2 = ButtonAt(7)) logo2->Image = LogoOf(Team2);
}

void TeamSelectMenu::Update() {
    Menu::Update();  // the keyboard and pad focus
    TimeCalculation();
    ButtonNew* coins = ButtonAt(11);
    // The click is tested first, so CheckInternet does not run on frames where Fired is false.
    if (Fired(coins) && Application::platform() == RuntimePlatform::Android &&
        MainMenu::MainMainMenu && MainMenu::MainMainMenu->CheckInternet())
        SeenVideo();
    // The back keys (Escape, C, the pad's B) leave here.
    if (ControlBindings::MenuBackPressed(true)) {
        if (Menu* main = MenuAt(0)) main->Show();
        Disable();
    }
}

void TeamSelectMenu::SaveSelectedTeams() {
    PlayerPrefs::SetInt(SavedState::Team1Num, Team1);
    PlayerPrefs::SetInt(SavedState::Team2Num, Team2);
    // Overwrites a cup flag left in the store by an earlier game.
    PlayerPrefs::SetInt(SavedState::CupGameEnable, 0);
    PlayerPrefs::Save();
}

void TeamSelectMenu::OnClickBtnFastRacePanel() {
    // The hook takes precedence over Menus[0]. Closing this menu is left to the back button's
    // second listener.
    if (EnterStartPanel) {
        EnterStartPanel();
        return;
    }
    if (Menu* main = MenuAt(0)) main->Show();
}

void TeamSelectMenu::SeenVideo() {
    FreeCoins::Grant(ButtonAt(11));
}

void TeamSelectMenu::TimeCalculation() {
    FreeCoins::TimeCalculation(ButtonAt(11));
}
