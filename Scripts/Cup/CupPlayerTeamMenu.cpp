/*
 * Lets the player pick one team from the grid and stores it as the cup's participant 0. Show
 * clears the choice, Update follows the clicks by swapping button backgrounds, and accepting saves
 * the team before the rivals' screen opens.
 */
#include "CupPlayerTeamMenu.h"

#include "Cup/CupScreens.h"
#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "SavedState.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "prefs/PlayerPrefs.h"

void CupPlayerTeamMenu::Start() {
    HideOnFirstRun();
    CupScreens::AddGoTo(*this, 0, CupScreens::kSettings);
    if (ButtonNew* accept = ButtonAt(1)) accept->ButtonClicked.Add([this] { AcceptTeams(); });
}

void CupPlayerTeamMenu::Show() {
    Menu::Show();
    CupScreens::LayOutTeamGrid(TeamButtons, DeselectBack);
    // LayOutTeamGrid has just reset all backgrounds, so the choice must be dropped with them.
    PlayerTeam = -1;
}

void CupPlayerTeamMenu::Update() {
    Menu::Update();
    if (CupScreens::Pressed(*this, 2))
        CupScreens::FreeCoinsPressed(
            [](Menu& m) { static_cast<CupPlayerTeamMenu&>(m).SeenVideo(); }, *this);
    for (int i = 0; i < int(TeamButtons.size()); ++i) {
        ButtonNew* b = TeamButtons[size_t(i)];
        if (!b || !b->Clicked) continue;
        // The old button is reset before the new one is marked, so clicking the chosen team again
        // leaves it selected.
        if (PlayerTeam != -1 && PlayerTeam < int(TeamButtons.size()))
            if (ButtonNew* old = TeamButtons[size_t(PlayerTeam)])
                old->Backs.assign(1, DeselectBack);
        PlayerTeam = i;
        b->Backs.assign(1, SelectBack);
    }
}

void CupPlayerTeamMenu::AcceptTeams() {
    if (PlayerTeam == -1) return;
    SaveSettings();
    if (Menu* teams = CupScreens::MenuAt(CupScreens::kTeams)) teams->Show();
    Disable();
}

void CupPlayerTeamMenu::SaveSettings() {
    // CupTeam(0) is the bracket's entry for the player; CupTeamsMenu::Show reads CupPlayerTeam to
    // seed its own list.
    PlayerPrefs::SetInt(SavedState::CupTeam(0), PlayerTeam);
    PlayerPrefs::SetInt(SavedState::CupPlayerTeam, PlayerTeam);
    PlayerPrefs::Save();
}

void CupPlayerTeamMenu::SeenVideo() {
    FreeCoins::GrantUnlimited();
}

void CupPlayerTeamMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    CupScreens::BeginGUI(Skin, 0.05f);
    GUI::DrawTexture(Rect(0, 0, W, H), MenuBack);
    GUI::DrawTexture(Rect(0.2f * W, 0.12f * H, 0.6f * W, 0.3f * H), Text1, ScaleMode::ScaleToFit);
}
