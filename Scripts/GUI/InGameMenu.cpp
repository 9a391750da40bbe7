/*
 * Wires the pause button: a click shows match menu 1, freezes the match and hides this menu, in
 * that order, because callbacks run in the order added.
 */
#include "InGameMenu.h"

#include "GUI/ButtonNew.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/MatchGUI.h"

void InGameMenu::Start() {
    ButtonNew* pause = ButtonAt(0);
    if (!pause) return;
    pause->ButtonClicked.Add([] {
        MatchGUI* gui = MatchGUI::GeneralMatchGUI;
        if (gui && gui->Menus.size() > 1 && gui->Menus[1]) gui->Menus[1]->Show();
    });
    pause->ButtonClicked.Add([this] { PauseGame(); });
    pause->ButtonClicked.Add([this] { Disable(); });
}

void InGameMenu::PauseGame() {
    if (GameControl* game = GameControl::GeneralGameControl) game->PauseGame();
}
