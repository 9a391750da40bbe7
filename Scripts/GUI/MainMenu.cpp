/*
 * Runs the first menu screen: Start wires the buttons to other menus, Update polls the rest for
 * clicks, and OnGUI draws the coin balance and title. On Android the coin and unlock clicks need a
 * connection and set a flag that SeenVideo consumes at once; on other platforms they act directly.
 * The cup's state lives in GeneralWorldControl, and CheckVideoShown copies it to the buttons in
 * each update.
 */
#include "MainMenu.h"

#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "GUI/FrontEnd.h"
#include "GUI/MainMenuControl.h"
#include "GUI/StoreLink.h"
#include "GUI/TeamSelectMenu.h"
#include "GeneralWorldControl.h"
#include "core/Application.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "gui/GUI.h"

namespace {
using frontend::Fired;
using frontend::MenuAt;
constexpr int kRoles[] = {0, 2, 3, 4, 5, 7, 9, 12, 13, 14};

// Tolerates a null button, so callers can pass the result of ButtonAt unchecked.
void SetShown(ButtonNew* button, bool shown) {
    if (button) button->gameObject->SetActive(shown);
}
}  // namespace

void MainMenu::Start() {
    HideOnFirstRun();
    frontend::HideUnusedButtons(*this, kRoles);
    SetShown(ButtonAt(6), false);
    AddMoveTo(2, MenuAt(1));
    AddMoveTo(4, MenuAt(2));
    AddMoveTo(5, MenuAt(4));
    AddMoveTo(0, MenuAt(5));
    AddMoveTo(7, MenuAt(10));
    // Back to the lobby's start panel; a front end without a lobby has nowhere to go back to.
    if (ButtonNew* back = ButtonAt(14)) {
        if (TeamSelectMenu::EnterStartPanel) {
            back->ButtonClicked.Add([] {
                // Tested again at click time, because the static callback may have been cleared
                // since Start.
                if (TeamSelectMenu::EnterStartPanel) TeamSelectMenu::EnterStartPanel();
            });
            back->ButtonClicked.Add([this] { Disable(); });
        } else {
            SetShown(back, false);
        }
    }
}

void MainMenu::Update() {
    Menu::Update();  // the keyboard and pad focus
    TimeCalculation();
    CheckVideoShown();
    const bool android = Application::platform() == RuntimePlatform::Android;
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;

    if (ButtonNew* coins = ButtonAt(9); Fired(coins)) {
        if (android) {
            if (CheckInternet()) {
                coinclick = true;
                SeenVideo();
            }
        } else {
            FreeCoins::Grant(coins);
        }
    }
    if (ButtonNew* quit = ButtonAt(3); Fired(quit)) Application::Quit(0);
    if (ButtonNew* unlock = ButtonAt(12); Fired(unlock)) {
        if (android) {
            if (CheckInternet()) {
                videoclick = true;
                SeenVideo();
            }
        } else {
            // This call already saves, but before the coins are added, so the new balance needs
            // the second save below. The bonus belongs to this branch alone: on Android the unlock
            // pays no coins.
            VideoCompletelyShown();
            if (world) {
                world->PlayerAllCoin =
                    GeneralWorldControl::AddCoins(world->PlayerAllCoin, kCupUnlockCoins);
                world->SaveStoreData();
            }
        }
    }
    if (ButtonNew* store = ButtonAt(13); Fired(store))
        OpenStoreLink(StoreLink, "the game's store page");
}

// Carries out the pending requests and clears their flags, so a second call does nothing until
// another click. The two are independent: videoclick unlocks the cup, coinclick grants the coins,
// and with both set both happen.
void MainMenu::SeenVideo() {
    if (videoclick) {
        VideoCompletelyShown();
        videoclick = false;
    }
    if (!coinclick) {
        coinclick = videoclick = false;
        return;
    }
    coinclick = false;
    FreeCoins::Grant(ButtonAt(9));
}

void MainMenu::VideoCompletelyShown() {
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld) {
        world->CupEnable = true;
        world->SaveStoreData();
    }
    // Swaps the two cup buttons now instead of waiting for the next update.
    CheckVideoShown();
}

void MainMenu::CheckVideoShown() {
    const GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    // Without a world object the cup counts as locked, so the unlock button stays visible.
    const bool unlocked = world && world->CupEnable;
    SetShown(ButtonAt(12), !unlocked);
    SetShown(ButtonAt(0), unlocked);
}

bool MainMenu::CheckInternet() {
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld)
        return world->CheckInternet();
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void MainMenu::TimeCalculation() {
    FreeCoins::TimeCalculation(ButtonAt(9));
}

void MainMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    MainMenuControl* control = MainMenuControl::MenuControl;
    if (control && control->skin) GUI::skin = control->skin;
    GUISkin& skin = GUI::CurrentSkin();
    skin.label.fontSize = int(0.03f * W);
    // This edits the shared skin in place: the balance needs left alignment, and centring is put
    // back afterwards for whatever draws with the skin next.
    skin.label.alignment = TextAnchor::MiddleLeft;
    GUI::DrawTexture(Rect(-0.05f * W, -0.06f * H, 0.30f * W, 0.18f * H), Back1);
    if (control) GUI::DrawTexture(Rect(0.01f * W, 0.01f * H, 0.05f * W, 0.08f * H), control->Coin);
    const GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    GUI::Label(Rect(0.09f * W, 0.01f * H, 0.33f * W, 0.08f * H),
               std::to_string(world ? world->PlayerAllCoin : 0));
    skin.label.alignment = TextAnchor::MiddleCenter;
    GUI::depth = 15;
    GUI::DrawTexture(Rect(0.28f * W, 0.05f * H, 0.44f * W, 0.33f * H), Title,
                     ScaleMode::ScaleToFit);
}
