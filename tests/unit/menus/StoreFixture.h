#pragma once
// The store screen and its catalogue built as the menu scene builds them, over a balance, with
// presses of its buttons the way a player makes them.
#include "Common/StoreBuilder.h"
#include "GUI/MainMenuControl.h"
#include "GUI/StoreControl.h"
#include "GUI/StoreMenu.h"
#include "GeneralWorldControl.h"
#include "MenusFixture.h"
#include "render/Textures.h"

class StoreTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Resources::SetRoot(FC_CONTENT_DIR);
        Textures::RegisterLoader();
        Application::SetClock(DateTime{2026, 3, 14, 14, 20, 0});
    }
    void TearDown() override {
        MenusTest::TearDown();
        Application::ClearClock();
    }

    /// Builds the scene with `coins` stored, runs its first frame (everything has loaded) and
    /// opens the store.
    void Build(int coins, std::function<void()> extra = nullptr) {
        PlayerPrefs::SetInt("PlayerAllCoin", coins);
        LoadScene("Store", [&] {
            CreateTimeControl();
            world = GameObject::Create("GeneralWorldControl")->AddComponent<GeneralWorldControl>();
            if (extra) extra();
            menu = BuildStoreMenu();
        });
        Frames(1);
        store = StoreControl::GeneralStore;
        ASSERT_NE(store, nullptr);
        ASSERT_FALSE(menu->gameObject->activeSelf()) << "the store starts hidden";
        menu->Show();
        Frames(1);
    }

    ButtonNew& B(int i) { return *menu->ButtonAt(i); }
    /// Presses button `i` and runs until the store has acted on it. An inactive button animates
    /// without firing (`fires` false).
    void Press(int i, bool fires = true) {
        ButtonNew& b = B(i);
        Click(b);
        const bool fired = FramesUntil([&] { return b.Clicked; }, 30) <= 30;
        ASSERT_EQ(fired, fires) << "button " << i;
        // At rest again, ready for the next press (a press while it grows back is not seen).
        FramesUntil([&] { return b.State == ButtonStates::Normal; }, 60);
    }
    int Coins() const { return world->PlayerAllCoin; }
    bool ShowsLock() { return B(8).Image2 == menu->Lock; }
    bool ShowsTick() { return B(8).Image2 == menu->Checked; }

    GeneralWorldControl* world = nullptr;
    StoreControl* store = nullptr;
    StoreMenu* menu = nullptr;
};
