// MainMenuControl: the front-end menu switcher (the menu list and the shared skin).
#pragma once
#include <functional>
#include <vector>

#include "core/Component.h"
#include "core/Coroutine.h"

struct GUISkin;
class Menu;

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
    GUISkin* skin = nullptr;    ///< shared by all front-end menus and buttons
    std::vector<Menu*> Menus;  ///< the front-end screens, in their fixed index order

    /// Creates the preview players, then calls `done` one frame later. Run by the caller as a
    /// coroutine on its own component (the lobby starts it on itself).
    Coroutine Init(std::function<void()> done);
};
