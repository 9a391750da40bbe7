// GameLogoMenu: hands the front end over to the main menu when the scene starts.
#pragma once
#include "GUI/Menu.h"

class GameLogoMenu : public Menu {
public:
    void Start() override;
};
