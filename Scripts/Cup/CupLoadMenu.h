// CupLoadMenu: the cup's entry (menu index 5) — continue the saved cup or set up a new one.
#pragma once
#include "GUI/Menu.h"

struct GUISkin;

/// Button roles: 0 back to the main menu, 1 new cup (to the settings), 2 continue (to the
/// bracket; inactive until a first cup exists), 3 free coins.
class CupLoadMenu : public Menu {
public:
    GUISkin* Skin = nullptr;  ///< drawn with when the scene has no switcher with a shared skin

    void Start() override;
    void Update() override;
    void OnGUI() override;
    /// The base Show; the continue button is inactive unless "HaveCup" is 1.
    void Show() override;
    /// Adds the 15 coins and saves.
    void SeenVideo();
};
