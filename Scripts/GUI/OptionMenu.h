// OptionMenu: the options screen; its button 0 returns to the main menu.
#pragma once
#include "GUI/Menu.h"

class OptionMenu : public Menu {
public:
    void Start() override;
    void OnGUI() override;
};
