/*
 * Wires up a screen that links to other products, and draws its backdrop, picture and title. Start
 * attaches the presses once; after that, a press on button 2, 3 or 4 runs its handler, which
 * passes an address and a name to OpenStoreLink.
 */
#include "ProductsMenu.h"

#include "GUI/ButtonNew.h"
#include "GUI/MainMenuControl.h"
#include "GUI/StoreLink.h"
#include "core/Screen.h"
#include "gui/GUI.h"

void ProductsMenu::Start() {
    HideOnFirstRun();
    MainMenuControl* control = MainMenuControl::MenuControl;
    // Menus[0] is read only when the control exists and its list has an entry; otherwise button 0
    // gets a null target.
    AddMoveTo(0, control && !control->Menus.empty() ? control->Menus[0] : nullptr);
    if (ButtonNew* b = ButtonAt(1)) b->ButtonClicked.Add([this] { OpenWeb1(); });
    if (ButtonNew* b = ButtonAt(2)) b->ButtonClicked.Add([this] { OpenWeb2(); });
    if (ButtonNew* b = ButtonAt(3)) b->ButtonClicked.Add([this] { OpenWeb3(); });
    if (ButtonNew* b = ButtonAt(4)) b->ButtonClicked.Add([this] { OpenWeb4(); });
}

void ProductsMenu::OpenWeb2() {
    // Links starts at the second product, so button 2 opens Links[0] and button 4 opens Links[2].
    OpenStoreLink(Links[0], "product 2");
}
void ProductsMenu::OpenWeb3() {
    OpenStoreLink(Links[1], "product 3");
}
void ProductsMenu::OpenWeb4() {
    OpenStoreLink(Links[2], "product 4");
}

void ProductsMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::depth = 15;
    GUI::DrawTexture(Rect(0, 0, W, H), MenuBack);
    GUI::DrawTexture(Rect(0.68f * W, 0.06f * H, 0.3f * W, 0.2f * H), TeamLogo,
                     ScaleMode::ScaleToFit);
    // The style is a copy, so these changes stay out of the shared skin.
    GUIStyle title = GUI::CurrentSkin().label;
    title.alignment = TextAnchor::MiddleCenter;
    title.wordWrap = false;
    title.fontSize = int(0.045f * W);
    title.normal.textColor = Color(0.1f, 0.25f, 0.55f, 1);
    GUI::Label(Rect(0.2f * W, 0.1f * H, 0.4f * W, 0.14f * H), "更多游戏", title);
}
