/*
 * Shows a small panel that links the main menu and the settings screen; Start makes both links and
 * OnGUI draws the panel with its two lines of text.
 */
#include "OptionMenu.h"

#include "GUI/ButtonNew.h"
#include "GUI/MainMenuControl.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "gui/GUI.h"

void OptionMenu::Start() {
    HideOnFirstRun();
    MainMenuControl* control = MainMenuControl::MenuControl;
    // If the main menu is not there yet, the button gets no target and only hides this screen.
    AddMoveTo(0, control && !control->Menus.empty() ? control->Menus[0] : nullptr);
    if (ButtonNew* settings = ButtonAt(kSettingsButton)) {
        // Tested once, so SettingsScreen must be set before Start runs; setting it later does not
        // bring the button back.
        if (SettingsScreen)
            AddMoveTo(kSettingsButton, SettingsScreen.get());
        else
            settings->gameObject->SetActive(false);
    }
}

void OptionMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::depth = 11;
    GUI::color = Color::white();
    GUI::DrawTexture(Rect(0.1f * W, 0.1f * H, 0.8f * W, 0.8f * H), MenuBack);
    GUIStyle text = GUI::CurrentSkin().label;
    text.alignment = TextAnchor::MiddleCenter;
    text.wordWrap = false;
    text.fontSize = int(0.04f * W);
    text.normal.textColor = Color(0.45f, 0.2f, 0.05f, 1);
    GUI::Label(Rect(0.1f * W, 0.2f * H, 0.8f * W, 0.12f * H), "设置", text);
    text.fontSize = int(0.022f * W);
    text.normal.textColor = Color(0.35f, 0.3f, 0.25f, 1);
    GUI::Label(Rect(0.1f * W, 0.36f * H, 0.8f * W, 0.1f * H), "音量、显示、画质和按键", text);
}
