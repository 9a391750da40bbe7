/*
 * Shows the switcher's menu 0, if there is one, then hides itself.
 */
#include "GameLogoMenu.h"

#include "GUI/MainMenuControl.h"

void GameLogoMenu::Start() {
    MainMenuControl* control = MainMenuControl::MenuControl;
    if (control && !control->Menus.empty() && control->Menus[0]) control->Menus[0]->Show();
    Disable();
}
