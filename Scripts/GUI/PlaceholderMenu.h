// PlaceholderMenu: a screen whose content comes later (the store, the cup screens): its title on
// a panel and a back button (button 0) to the main menu.
#pragma once
#include <string>

#include "GUI/Menu.h"

class PlaceholderMenu : public Menu {
public:
    std::string Title;  ///< what the screen will be
    std::string Note = "即将开放";

    void Start() override;
    void OnGUI() override;
};
