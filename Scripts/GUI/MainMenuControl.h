// MainMenuControl: the front-end menu switcher (the menu list and the shared skin).
#pragma once
#include "core/Component.h"

struct GUISkin;

/// The front-end scene's menu switcher. Its shared skin is the one every front-end menu and
/// button draws with; the buttons look for it in MenuControl and skip it when no switcher exists
/// (the match scene).
class MainMenuControl : public Component {
public:
    MainMenuControl() { MenuControl = this; }
    ~MainMenuControl() override {
        if (MenuControl == this) MenuControl = nullptr;
    }

    static inline MainMenuControl* MenuControl = nullptr;
    GUISkin* skin = nullptr;  ///< shared by all front-end menus and buttons
};
