#include "SettingsBuilder.h"

#include "Common/ControlsMenuBuilder.h"
#include "Common/MenuBuilder.h"
#include "GUI/ControlsMenu.h"
#include "GUI/SettingsMenu.h"

namespace {
using menus::ButtonLayout;

ButtonLayout Button(Vector2 position, Vector2 scale, std::string text, float fontSize) {
    ButtonLayout b;
    b.Position = position;
    b.Scale = scale;
    b.Backs = {"Textures/UI/button"};
    b.Text = std::move(text);
    b.FontSize = fontSize;
    return b;
}

/// A column of rows on the match menus' panel: names on the left, then "<", the value and ">".
menus::MenuLayout Layout() {
    menus::MenuLayout l;
    l.PlayShowSound = true;
    l.MenuBack = "Textures/UI/panel";
    l.BackButton = SettingsMenu::kBack;
    l.DefaultFocus = SettingsMenu::ValueButton(0);
    l.Buttons.resize(SettingsMenu::kButtonCount);
    l.Buttons[SettingsMenu::kBack] = Button({0.5f, 0.91f}, {0.2f, 0.08f}, "返回", 0.024f);
    for (int row = 0; row < SettingsMenu::RowCount; ++row) {
        const float y = 0.21f + 0.082f * float(row);
        l.Buttons[size_t(SettingsMenu::ValueButton(row))] =
            Button({0.62f, y}, {0.18f, 0.066f}, "", 0.02f);
        l.Buttons[size_t(SettingsMenu::LessButton(row))] =
            Button({0.5f, y}, {0.045f, 0.066f}, "<", 0.024f);
        l.Buttons[size_t(SettingsMenu::MoreButton(row))] =
            Button({0.74f, y}, {0.045f, 0.066f}, ">", 0.024f);
    }
    return l;
}
}  // namespace

SettingsMenu* BuildSettingsMenu(Transform* parent) {
    SettingsMenu* screen = menus::BuildMenu<SettingsMenu>("SettingsMenu", Layout(), parent);
    // The controls page takes the screen's place while it is up; Disable, not Close, so what
    // opened the settings screen stays hidden under both.
    ControlsMenu* controls = BuildControlsMenu(parent, false);
    screen->ControlsPage = controls;
    screen->OpenControls = [screen, controls] {
        screen->Disable();
        controls->Show();
    };
    controls->Closed.Add([screen] { screen->Show(); });
    return screen;
}
