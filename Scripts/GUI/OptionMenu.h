// OptionMenu: the options screen; its button 0 returns to the main menu, button 1 opens the
// settings screen.
#pragma once
#include "GUI/Menu.h"

class OptionMenu : public Menu {
public:
    static constexpr int kSettingsButton = 1;
    /// The settings screen button 1 opens (hidden while unset); its closing shows this screen
    /// again, which the scene wires.
    Ref<Menu> SettingsScreen;

    void Start() override;
    void OnGUI() override;
};
