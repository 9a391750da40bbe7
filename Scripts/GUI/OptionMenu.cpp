#include "OptionMenu.h"

#include "GUI/MainMenuControl.h"
#include "core/Screen.h"
#include "gui/GUI.h"

void OptionMenu::Start() {
    HideOnFirstRun();
    MainMenuControl* control = MainMenuControl::MenuControl;
    AddMoveTo(0, control && !control->Menus.empty() ? control->Menus[0] : nullptr);
}

void OptionMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::depth = 11;
    GUI::color = Color::white();
    GUI::DrawTexture(Rect(0.1f * W, 0.1f * H, 0.8f * W, 0.8f * H), MenuBack);
}
