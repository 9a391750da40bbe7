/*
 * Shows a panel with a title and a note, and a single button that leads back to the main menu.
 */
#include "PlaceholderMenu.h"

#include "GUI/MainMenuControl.h"
#include "core/Screen.h"
#include "gui/GUI.h"

void PlaceholderMenu::Start() {
    HideOnFirstRun();
    MainMenuControl* control = MainMenuControl::MenuControl;
    // The target is fixed here; if the main menu is not registered yet, the button just hides this
    // screen.
    AddMoveTo(0, control && !control->Menus.empty() ? control->Menus[0] : nullptr);
}

void PlaceholderMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::depth = 12;
    GUI::DrawTexture(Rect(0.2f * W, 0.14f * H, 0.6f * W, 0.6f * H), MenuBack);
    GUIStyle title = GUI::CurrentSkin().label;
    title.alignment = TextAnchor::MiddleCenter;
    title.wordWrap = false;
    title.fontSize = int(0.04f * W);
    title.normal.textColor = Color(0.45f, 0.2f, 0.05f, 1);
    GUI::Label(Rect(0.2f * W, 0.28f * H, 0.6f * W, 0.12f * H), Title, title);
    // The same style copy is reused for the note, so these changes must stay below the title's
    // label.
    title.fontSize = int(0.025f * W);
    title.normal.textColor = Color(0.35f, 0.3f, 0.25f, 1);
    GUI::Label(Rect(0.2f * W, 0.42f * H, 0.6f * W, 0.1f * H), Note, title);
}
