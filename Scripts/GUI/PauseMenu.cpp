/*
 * Runs the screen over a paused match, offering resume, leaving and settings. Start attaches these
 * actions to the buttons, resuming goes through GameControl, and leaving resets the time scale
 * itself before changing scene. OnGUI draws the backdrop, then the band, then the badges, so each
 * lies over the one before.
 */
#include "PauseMenu.h"

#include "GUI/ButtonNew.h"
#include "GUI/MatchLogos.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/MatchGUI.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gui/GUI.h"

void PauseMenu::Start() {
    HideOnFirstRun();
    if (ButtonNew* resume = ButtonAt(0)) {
        resume->ButtonClicked.Add([] {
            // Looked up at the click, so the match GUI need not exist when this menu starts;
            // without it the match still resumes.
            MatchGUI* gui = MatchGUI::GeneralMatchGUI;
            if (gui && !gui->Menus.empty() && gui->Menus[0]) gui->Menus[0]->Show();
        });
        resume->ButtonClicked.Add([this] { ResumeGame(); });
        resume->ButtonClicked.Add([this] { Disable(); });
    }
    if (ButtonNew* end = ButtonAt(1)) end->ButtonClicked.Add([this] { EndMatch(); });
    if (ButtonNew* settings = ButtonAt(2)) {
        // Decided once, so the settings screen must be assigned before Start.
        if (SettingsScreen)
            AddMoveTo(2, SettingsScreen.get());
        else
            settings->gameObject->SetActive(false);
    }
}

void PauseMenu::ResumeGame() {
    if (GameControl* game = GameControl::GeneralGameControl) game->ResumeGame();
}

void PauseMenu::EndMatch() {
    Time::timeScale = 1.0f;
    LoadSceneOrQuit("MainMenu");
}

void PauseMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::depth = 11;
    GUI::color = Color(0.9f, 0.9f, 0.9f, 0.9f);
    GUI::DrawTexture(Rect(0, 0, W, H), MenuBack);
    // Ends the light grey, slightly transparent tint, which is meant for the backdrop alone.
    GUI::color = Color::white();
    GUI::DrawTexture(Rect(0, 0.35f * H, W, 0.1f * H), TeamBar);
    // The round badges keep their shape in the logo rectangles, which are not square.
    GUI::DrawTexture(Rect(0.1f * W, 0.1f * H, 0.3f * W, 0.4f * H), MatchLogos::Computer(),
                     ScaleMode::ScaleToFit);
    GUI::DrawTexture(Rect(0.6f * W, 0.1f * H, 0.3f * W, 0.4f * H), MatchLogos::Human(),
                     ScaleMode::ScaleToFit);
}
