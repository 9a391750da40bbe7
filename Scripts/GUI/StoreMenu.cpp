/*
 * Runs the shop screen: category and browse presses change ItemType and ItemNum, and
 * UpdateItemImage carries that choice to the picture, its mark and the buy button. A purchase
 * takes coins from GeneralWorldControl and marks the item in StoreControl. Back and buy are click
 * handlers attached in Start, while the other buttons are polled in Update. Gift presses and
 * Android coin presses set a flag and then call SeenVideo, which acts on the flags and clears
 * them.
 */
#include "StoreMenu.h"

#include <charconv>
#include <string>

#include "ControlBindings.h"
#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "GUI/MainMenuControl.h"
#include "GUI/StoreControl.h"
#include "GeneralWorldControl.h"
#include "core/Application.h"
#include "core/Random.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "input/Input.h"

namespace {
// A missing world object counts as offline, so gift presses are then ignored.
bool Online() {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    return world && world->CheckInternet();
}
}  // namespace

void StoreMenu::Start() {
    HideOnFirstRun();
    if (ButtonNew* back = ButtonAt(0)) back->ButtonClicked.Add([this] { BackToMainMenu(); });
    if (ButtonNew* buy = ButtonAt(1)) buy->ButtonClicked.Add([this] { BuyItem(); });
    // Stays disabled until AdCompletelyShowed has given the gift.
    if (ButtonNew* given = ButtonAt(12)) given->enabled = false;
}

void StoreMenu::BackToMainMenu() {
    MainMenuControl* control = MainMenuControl::MenuControl;
    // This screen closes even when there is no main menu to show.
    if (control && !control->Menus.empty() && control->Menus[0]) control->Menus[0]->Show();
    Disable();
}

bool StoreMenu::Pressed(int index) const {
    // A button turned off in the frame it fired keeps its flag: only a live button counts.
    const ButtonNew* b = ButtonAt(index);
    return b && b->enabled && b->Clicked;
}

void StoreMenu::Show() {
    Menu::Show();
    // Every showing starts at ball 0. The selection is set before the two calls below, which read
    // it.
    ItemType = 0;
    ItemNum = 0;
    ItemMaxNum = 6;
    MarkCategory();
    UpdateItemImage();
}

void StoreMenu::MarkCategory() {
    if (!CategoryBack || !CategoryShownBack) return;
    // The category buttons follow the type number: type 0 is button 4 and type 1 is button 5.
    for (int type : {0, 1})
        if (ButtonNew* b = ButtonAt(4 + type))
            b->Backs.assign(1, type == ItemType ? CategoryShownBack : CategoryBack);
}

void StoreMenu::UpdateItemImage() {
    if (ItemType != 0 && ItemType != 1) return;
    const StoreControl* store = StoreControl::GeneralStore;
    const bool owned = store && store->IsOwned(ItemType, ItemNum);
    if (ButtonNew* picture = ButtonAt(8)) {
        // Without a store the picture is null and the item counts as not owned, so it carries the
        // lock.
        picture->Image = store ? store->ImageOf(ItemType, ItemNum) : nullptr;
        picture->Image2 = owned ? Checked : Lock;
    }
    if (ButtonNew* buy = ButtonAt(1)) buy->InActive = owned;
}

void StoreMenu::BuyItem() {
    StoreControl* store = StoreControl::GeneralStore;
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    // Ownership is checked again here, so a press on an item already owned costs nothing.
    if (store && world && (ItemType == 0 || ItemType == 1) && !store->IsOwned(ItemType, ItemNum)) {
        const int price = store->PriceOf(ItemType, ItemNum);
        // A balance equal to the price is enough: 2000 coins pay for ball 1.
        if (world->PlayerAllCoin >= price) {
            world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, -price);
            store->SetOwned(ItemType, ItemNum);
            // The flag is written unflushed first; the balance's save commits both together.
            store->WriteData();
            world->SaveStoreData();
        }
    }
    UpdateItemImage();
    if (store) store->SaveData();
}

bool StoreMenu::CannotAfford() const {
    const StoreControl* store = StoreControl::GeneralStore;
    const GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!store || store->IsOwned(ItemType, ItemNum) || (ItemType != 0 && ItemType != 1))
        return false;
    // Without a world object there is no balance, so the price counts as out of reach.
    return !world || world->PlayerAllCoin < store->PriceOf(ItemType, ItemNum);
}

void StoreMenu::SelectCategory(int type) {
    ItemType = type;
    // This is the last index, not a count, and must stay one below kBalls and kCourts. A smaller
    // value would hide items, and a larger one would let Browse reach an index for which ImageOf
    // returns null.
    ItemMaxNum = type == 0 ? 6 : 5;
    ItemNum = 0;
    MarkCategory();
    UpdateItemImage();
}

void StoreMenu::Browse(int step) {
    // Wraps at both ends: among the courts, 5 + 1 gives 6 and becomes 0, and 0 - 1 becomes 5.
    ItemNum += step;
    if (ItemNum > ItemMaxNum) ItemNum = 0;
    if (ItemNum < 0) ItemNum = ItemMaxNum;
    UpdateItemImage();
}

void StoreMenu::Update() {
    Menu::Update();  // the keyboard and pad focus
    TimeCalculation();
    if (Pressed(9) && Online()) {
        videoclick = true;
        SeenVideo();
    }
    if (Pressed(11) && Online()) {
        videoclick = true;
        SeenVideo();
    }
    // Leaving returns at once, so category, coin and browse presses of the same frame are dropped;
    // gift presses above have already been counted.
    if (ControlBindings::Pressed(BindAction::Back) || ControlBindings::Pressed(BindAction::Pause)) {
        BackToMainMenu();
        return;
    }
    if (Pressed(4))
        SelectCategory(0);
    else if (Pressed(5))
        SelectCategory(1);
    if (Pressed(10)) {
        if (Application::platform() == RuntimePlatform::Android) {
            if (Online()) {
                coinclick = true;
                SeenVideo();
            }
        } else {
            // Off Android the store's button pays without counting towards the daily limit.
            FreeCoins::GrantUnlimited();
        }
    }
    if (Pressed(3))
        Browse(+1);
    else if (Pressed(2))
        Browse(-1);
}

void StoreMenu::SeenVideo() {
    // The two flags are independent: videoclick alone counts a gift press and returns below, while
    // coinclick alone goes straight to the coins. Each is cleared once used, so one press is not
    // paid twice.
    if (videoclick) {
        AdCompletelyShowed();
        videoclick = false;
    }
    if (!coinclick) {
        coinclick = videoclick = false;
        return;
    }
    coinclick = false;
    FreeCoins::Grant(ButtonAt(10));
}

void StoreMenu::AdCompletelyShowed() {
    ButtonNew* counter = ButtonAt(11);
    if (!counter) return;
    // The button's text is the counter itself, so it has to hold a plain number. Starting from
    // "3", three presses bring it to "0" and the fourth goes on to the gift.
    if (counter->Text != "0") {
        int left = 0;
        const std::string& t = counter->Text;
        std::from_chars(t.data(), t.data() + t.size(), left);
        counter->Text = std::to_string(left - 1);
        return;
    }
    ButtonNew* gift = ButtonAt(9);
    if (gift) gift->enabled = false;
    if (ButtonNew* given = ButtonAt(12)) given->enabled = true;
    giftGiven_ = true;
    if (StoreControl* store = StoreControl::GeneralStore) {
        // The choice between ball and court is even. The upper bounds are exclusive, so the draw
        // covers balls 1-5 and courts 1-4; item 0, owned from the start, is left out.
        if (Random::Range(0, 2) == 0)
            store->SetOwned(0, Random::Range(1, 6));
        else
            store->SetOwned(1, Random::Range(1, 5));
        store->SaveData();
    }
    // With the series over, both gift buttons are marked inactive.
    counter->InActive = true;
    if (gift) gift->InActive = true;
}

void StoreMenu::TimeCalculation() {
    FreeCoins::TimeCalculation(ButtonAt(10));
}

void StoreMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    MainMenuControl* control = MainMenuControl::MenuControl;
    if (control && control->skin)
        GUI::skin = control->skin;
    else if (Skin)
        GUI::skin = Skin;
    // This is a reference into the skin, not a copy, so it is taken after the skin is chosen.
    // Changes outlast this call, which is why the alignment is set to centre again at the end.
    GUIStyle& label = GUI::CurrentSkin().label;
    label.fontSize = int(0.03f * W);
    GUI::depth = 11;

    GUI::color = Color(0.7f, 0.7f, 0.7f, 0.7f);
    GUI::DrawTexture(Rect(0, 0, W, H), Back1);
    GUI::color = Color::white();

    const StoreControl* store = StoreControl::GeneralStore;
    if (store && (ItemType == 0 || ItemType == 1) && !store->IsOwned(ItemType, ItemNum)) {
        // The coin stands left of the price, the pair centred over the picture: drawn on the
        // same spot, the digits would cover the coin.
        const std::string price = std::to_string(store->PriceOf(ItemType, ItemNum));
        const float coin = 0.10f * H, gap = 0.01f * W;
        const float width = coin + gap + label.CalcSize(GUIContent(price)).x;
        // On a 1000 by 1000 screen with digits 90 wide, the pair is 100 + 10 + 90 = 200 wide, so
        // the coin starts at 400 and the text at 510.
        const float left = 0.5f * W - 0.5f * width, textLeft = left + coin + gap;
        GUI::DrawTexture(Rect(left, 0.22f * H, coin, 0.10f * H), Coin, ScaleMode::ScaleToFit);
        label.alignment = TextAnchor::MiddleLeft;
        GUI::color = Color(0, 0, 0, 1);
        // A black copy two pixels right and down forms the shadow, so it has to be drawn before
        // the coloured price.
        GUI::Label(Rect(textLeft + 2, 0.22f * H + 2, 0.4f * W, 0.1f * H), price);
        // A price the balance cannot pay is shown in the lock's red, so a refused buy explains
        // itself.
        GUI::color = CannotAfford() ? kLockColour : kPriceColour;
        GUI::Label(Rect(textLeft, 0.22f * H, 0.4f * W, 0.1f * H), price);
        GUI::color = Color::white();
    }

    label.alignment = TextAnchor::MiddleLeft;
    GUI::DrawTexture(Rect(-0.05f * W, -0.06f * H, 0.30f * W, 0.18f * H), ScoreBack);
    GUI::DrawTexture(Rect(0.01f * W, 0.01f * H, 0.05f * W, 0.08f * H), Coin, ScaleMode::ScaleToFit);
    const GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    // The balance reads 0 when there is no world object.
    GUI::Label(Rect(0.09f * W, 0.01f * H, 0.33f * W, 0.08f * H),
               std::to_string(world ? world->PlayerAllCoin : 0));
    label.alignment = TextAnchor::MiddleCenter;
}
