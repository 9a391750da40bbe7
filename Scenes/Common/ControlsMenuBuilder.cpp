#include "ControlsMenuBuilder.h"

#include "Common/MenuBuilder.h"
#include "GUI/ControlsMenu.h"

namespace {
constexpr float kFirstRowY = 0.215f, kRowStep = 0.052f;  // fractions of the screen height

menus::ButtonLayout Row(int i) {
    menus::ButtonLayout b;
    b.Position = {0.5f, kFirstRowY + kRowStep * float(i)};
    b.Scale = {0.7f, 0.046f};
    b.Backs = {"Textures/UI/teambar"};
    b.FontSize = 0.017f;
    return b;
}

menus::ButtonLayout Bottom(float x, const char* text) {
    menus::ButtonLayout b;
    b.Position = {x, 0.925f};
    b.Scale = {0.2f, 0.09f};
    b.Backs = {"Textures/UI/button"};
    b.Text = text;
    b.FontSize = 0.024f;
    return b;
}
}  // namespace

ControlsMenu* BuildControlsMenu(Transform* parent, bool shown) {
    menus::MenuLayout layout;
    layout.PlayShowSound = true;
    layout.MenuBack = "Textures/UI/menuback";
    layout.BackButton = 0;
    layout.DefaultFocus = ControlsMenu::kFirstRow;
    layout.InputDelay = 0.2f;  // the key that opened the page presses nothing here
    // Near the middle, so the focus steps down from the last row onto them.
    layout.Buttons = {Bottom(0.38f, "返回"), Bottom(0.62f, "恢复默认")};
    for (int i = 0; i < kBindActionCount; ++i) layout.Buttons.push_back(Row(i));
    ControlsMenu* menu = menus::BuildMenu<ControlsMenu>("ControlsMenu", layout, parent);
    menu->RowBack = menus::LoadTexture("Textures/UI/teambar");
    if (shown)
        menu->Show();
    else
        menu->gameObject->SetActive(false);
    return menu;
}
