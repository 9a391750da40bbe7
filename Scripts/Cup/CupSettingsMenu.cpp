/*
 * Chooses the size of a new cup and stores it for the later steps. A press on the count button
 * only changes SelectedTeamNum and its art; nothing is written to PlayerPrefs until accept, which
 * saves and then leads to the choice of the player's team.
 */
#include "CupSettingsMenu.h"

#include "Cup/CupScreens.h"
#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "GeneralWorldControl.h"
#include "SavedState.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "prefs/PlayerPrefs.h"

void CupSettingsMenu::Start() {
    HideOnFirstRun();
    CupScreens::AddGoTo(*this, 0, CupScreens::kLoad);
    // Added ahead of the navigation listeners, so that in the order of adding the settings are
    // stored before the next screen is shown.
    if (ButtonNew* accept = ButtonAt(3)) accept->ButtonClicked.Add([this] { SaveSettings(); });
    CupScreens::AddGoTo(*this, 3, CupScreens::kPlayerTeam);
    if (ButtonNew* count = ButtonAt(1)) count->Image = TeamNumTexts[size_t(SelectedTeamNum)];
}

void CupSettingsMenu::Update() {
    Menu::Update();
    if (CupScreens::Pressed(*this, 2))
        CupScreens::FreeCoinsPressed([](Menu& m) { static_cast<CupSettingsMenu&>(m).SeenVideo(); },
                                     *this);
    if (CupScreens::Pressed(*this, 1)) {
        // Two choices, so the index runs 0, 1, 0 and stays valid for both arrays.
        SelectedTeamNum = SelectedTeamNum + 1 >= 2 ? 0 : SelectedTeamNum + 1;
        if (ButtonNew* count = ButtonAt(1)) count->Image = TeamNumTexts[size_t(SelectedTeamNum)];
    }
}

void CupSettingsMenu::SaveSettings() {
    // The number itself is stored, not the index: index 1 writes 8.
    PlayerPrefs::SetInt(SavedState::CupTeamNum, TeamNums[size_t(SelectedTeamNum)]);
    PlayerPrefs::SetInt(SavedState::CupModel, CupModel);
    PlayerPrefs::SetInt(SavedState::CupEnable, 1);
    // The scene's in-memory copy is what its next coin save writes back; it must agree.
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld) world->CupEnable = true;
    PlayerPrefs::Save();
}

void CupSettingsMenu::SeenVideo() {
    FreeCoins::GrantUnlimited();
}

void CupSettingsMenu::OnGUI() {
    CupScreens::BeginGUI(Skin, 0.03f);
    GUI::DrawTexture(Rect(0, 0, float(Screen::width), float(Screen::height)), MenuBack);
}
