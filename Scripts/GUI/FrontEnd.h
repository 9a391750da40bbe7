// Small helpers the front-end menus share.
#pragma once
#include "GUI/ButtonNew.h"
#include "GUI/MainMenuControl.h"
#include "GUI/Menu.h"
#include "core/GameObject.h"

namespace frontend {

/// Fired in the last frame and still shown: a button hidden in the frame it fired keeps its
/// flag, since its own update no longer clears it.
inline bool Fired(const ButtonNew* b) {
    return b && b->Clicked && b->isActiveAndEnabled();
}

/// MainMenuControl.Menus[index], or null without a switcher or such a menu.
inline Menu* MenuAt(int index) {
    MainMenuControl* control = MainMenuControl::MenuControl;
    if (!control || index < 0 || index >= int(control->Menus.size())) return nullptr;
    return control->Menus[size_t(index)];
}

/// Hides the buttons whose index is not among `roles`: they exist for the numbering only.
template <size_t N>
void HideUnusedButtons(Menu& menu, const int (&roles)[N]) {
    for (int i = 0; i < int(menu.Buttons.size()); ++i) {
        bool used = false;
        for (int r : roles) used = used || r == i;
        if (ButtonNew* b = menu.ButtonAt(i); b && !used) b->gameObject->SetActive(false);
    }
}

}  // namespace frontend
