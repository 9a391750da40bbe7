// InGameMenu: the match's always-visible pause button.
#pragma once
#include "GUI/Menu.h"

/// Menu 0 of the match: button 0 pauses (shows the pause menu, freezes the match, hides this
/// menu). Visible from the start of the match; draws nothing besides its button.
class InGameMenu : public Menu {
public:
    void Start() override;

    /// Freezes the match through GameControl.
    void PauseGame();
};
