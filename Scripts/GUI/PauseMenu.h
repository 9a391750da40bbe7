// PauseMenu: the screen shown while the match is paused.
#pragma once
#include "GUI/Menu.h"

class Texture2D;

/// Menu 1 of the match: button 0 resumes (shows the pause button, unfreezes, hides this menu),
/// button 1 abandons the match, button 2 opens the settings screen (the match stays paused).
/// Draws the backdrop and both teams' logos on their band.
class PauseMenu : public Menu {
public:
    Texture2D* TeamBar = nullptr;  ///< the band behind the two logos
    Ref<Menu> SettingsScreen;      ///< shown by button 2; null hides that button

    void Start() override;
    void OnGUI() override;

    /// Unfreezes the match through GameControl.
    void ResumeGame();
    /// Leaves for the main menu without recording anything. The time scale goes back to 1 first,
    /// so the next scene does not start frozen.
    void EndMatch();
};
