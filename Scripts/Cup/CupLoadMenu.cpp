/*
 * Opens the cup section, leading to a new cup's settings or back to the saved bracket.
 */
#include "CupLoadMenu.h"

#include "Cup/CupScreens.h"
#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "SavedState.h"
#include "core/Screen.h"
#include "gui/GUI.h"

void CupLoadMenu::Start() {
    HideOnFirstRun();
    CupScreens::AddGoTo(*this, 0, CupScreens::kMainMenu);
    CupScreens::AddGoTo(*this, 1, CupScreens::kSettings);
    CupScreens::AddGoTo(*this, 2, CupScreens::kGraph);
}

void CupLoadMenu::Show() {
    Menu::Show();
    // Read again at every Show, so a cup set up since the last visit enables the button;
    // CupTeamsMenu::SaveSettings is what sets HaveCup.
    if (ButtonNew* next = ButtonAt(2)) next->InActive = !SavedState::GetFlag(SavedState::HaveCup);
}

void CupLoadMenu::Update() {
    Menu::Update();
    if (CupScreens::Pressed(*this, 3))
        CupScreens::FreeCoinsPressed([](Menu& m) { static_cast<CupLoadMenu&>(m).SeenVideo(); },
                                     *this);
}

void CupLoadMenu::SeenVideo() {
    FreeCoins::GrantUnlimited();
}

void CupLoadMenu::OnGUI() {
    CupScreens::BeginGUI(Skin, 0.03f);
    GUI::DrawTexture(Rect(0, 0, float(Screen::width), float(Screen::height)), MenuBack);
}
