/*
 * Holds the helpers the cup's screens call for navigation, free coins, logos and shared layout.
 * Screens, skin and teams are looked up through global singletons at each call, and a missing one
 * gives null or a fallback, so callers test the pointers they get.
 */
#include "CupScreens.h"

#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "GUI/MainMenuControl.h"
#include "GUI/Menu.h"
#include "Gameplay/PlayerCreator.h"
#include "GeneralWorldControl.h"
#include "core/Application.h"
#include "core/Screen.h"
#include "gui/GUI.h"

namespace CupScreens {

Menu* MenuAt(int index) {
    const MainMenuControl* control = MainMenuControl::MenuControl;
    if (!control || index < 0 || index >= int(control->Menus.size())) return nullptr;
    return control->Menus[size_t(index)];
}

void AddGoTo(Menu& from, int button, int target) {
    ButtonNew* b = from.ButtonAt(button);
    if (!b) return;
    b->ButtonClicked.Add([target] {
        if (Menu* m = MenuAt(target)) m->Show();
    });
    // The listener keeps a raw pointer, so the menu must outlive the button's listeners.
    Menu* self = &from;
    b->ButtonClicked.Add([self] { self->Disable(); });
}

bool Pressed(const Menu& menu, int index) {
    const ButtonNew* b = menu.ButtonAt(index);
    return b && b->enabled && b->Clicked;
}

void FreeCoinsPressed(void (*seenVideo)(Menu&), Menu& menu) {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (Application::platform() == RuntimePlatform::Android) {
        if (world && world->CheckInternet()) seenVideo(menu);
        return;
    }
    FreeCoins::GrantUnlimited();
}

Texture2D* LogoOf(int team) {
    const PlayerCreator* creator = PlayerCreator::GeneralCreator;
    if (!creator || team < 0 || team >= int(creator->Teams.size())) return nullptr;
    return creator->Teams[size_t(team)].LogoImage;
}

void BeginGUI(GUISkin* fallback, float fontSize) {
    const MainMenuControl* control = MainMenuControl::MenuControl;
    if (control && control->skin)
        GUI::skin = control->skin;
    else if (fallback)
        GUI::skin = fallback;
    // Taken after GUI::skin is set, so the changes land on the skin just chosen. They alter that
    // skin in place, which is why every screen sets size and alignment anew.
    GUIStyle& label = GUI::CurrentSkin().label;
    // A width of 1920 with 0.03 gives 57.6, cut to 57.
    label.fontSize = int(fontSize * float(Screen::width));
    label.alignment = TextAnchor::MiddleCenter;
    GUI::depth = 15;
}

void LayOutTeamGrid(const std::vector<Ref<ButtonNew>>& buttons, Texture2D* back) {
    const float sixth = 1.0f / 6.0f;
    for (int i = 0; i < int(buttons.size()); ++i) {
        ButtonNew* b = buttons[size_t(i)];
        if (!b) continue;
        const int column = i % 5;
        // Team 7 is in column 2 of the second row: x = 3/6 = 0.5, y = 0.6.
        b->Position = Vector2(float(column + 1) * sixth, i < 5 ? 0.4f : 0.6f);
        b->Backs.assign(1, back);
        b->Image = LogoOf(i);
    }
}

}  // namespace CupScreens
