// ProductsMenu: the maker's other products, each with a link to its store page.
#pragma once
#include <array>
#include <string>

#include "GUI/Menu.h"

class Texture2D;

/// Buttons: 0 back to the main menu, 1-4 OpenWeb1-OpenWeb4.
class ProductsMenu : public Menu {
public:
    Texture2D* TeamLogo = nullptr;
    /// Store pages opened by OpenWeb2-OpenWeb4 (settings; empty = none).
    std::array<std::string, 3> Links;

    void Start() override;
    void OnGUI() override;

    void OpenWeb1() {}
    void OpenWeb2();
    void OpenWeb3();
    void OpenWeb4();
};
