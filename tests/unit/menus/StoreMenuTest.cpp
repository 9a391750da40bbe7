// The store screen: what a fresh installation shows, buying, browsing both ways, the free-coin
// button and the gift series.
#include <set>

#include "StoreFixture.h"
#include "core/Log.h"
#include "core/Random.h"

namespace {
// Each test builds the store screen with Build over a chosen balance, presses its buttons by slot
// number, and then compares four places that must agree: what the screen shows, the catalogue's
// ownership flags, the coin counter and the saved PlayerPrefs. Build has to come first, because it
// sets the menu, store and world pointers the helpers go through. Press waits for a button to be
// at rest again, so presses can be chained. Saved values outlive a Build, so tests that build
// repeatedly wipe them before each one, and tests that need a certain gift seed Random only after
// building.
class StoreMenuStoreTest : public StoreTest {};
}  // namespace

namespace {

TEST_F(StoreMenuStoreTest, FreshInstallationOwnsBallAndCourtZeroAndShowsBallOneLocked) {
    // The capture starts before Build so that messages logged while the scene loads are in it.
    LogCapture log;
    Build(0);
    // (The tests have no sound loader: only the show sound may be missing.)
    EXPECT_EQ(log.all.find("Textures/"), std::string::npos) << "every picture loads: " << log.all;
    EXPECT_EQ(log.all.find("menus_store"), std::string::npos) << "the layout reads cleanly";
    ASSERT_EQ(menu->Buttons.size(), 13u);
    // Slots 6 and 7 hold no button, so B(6) and B(7) would dereference null; the numbers of the
    // later buttons count these gaps.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(menu->ButtonAt(i) == nullptr, i == 6 || i == 7) << i;
    EXPECT_EQ(store->BallPrices, (std::array<int, 7>{100, 2000, 2500, 3000, 3500, 4000, 3500}));
    EXPECT_EQ(store->CourtPrices, (std::array<int, 6>{200, 900, 1000, 1500, 1500, 2000}));
    // The braces set element 0 and leave the rest false, so this expects ball 0 owned and the
    // other six not.
    EXPECT_EQ(store->BallsEnable, (std::array<bool, 7>{true}));
    EXPECT_EQ(store->CourtsEnable, (std::array<bool, 6>{true}));
    for (Texture2D* t : store->BallImages) EXPECT_NE(t, nullptr);
    for (Texture2D* t : store->CourtImages) EXPECT_NE(t, nullptr);
    ASSERT_NE(menu->Lock, nullptr);
    ASSERT_NE(menu->Checked, nullptr);

    EXPECT_EQ(menu->ItemType, 0);
    EXPECT_EQ(menu->ItemNum, 0);
    EXPECT_EQ(menu->ItemMaxNum, 6);
    EXPECT_EQ(B(8).Image, store->BallImages[0]);
    EXPECT_TRUE(ShowsTick());
    EXPECT_TRUE(B(1).InActive);
    EXPECT_FALSE(menu->CannotAfford()) << "an owned item has no price to show";
    EXPECT_TRUE(B(12).enabled == false) << "the gift-given button starts off";
    EXPECT_EQ(B(11).Text, "3");

    Press(3);
    EXPECT_EQ(menu->ItemNum, 1);
    EXPECT_EQ(B(8).Image, store->BallImages[1]);
    EXPECT_TRUE(ShowsLock());
    EXPECT_FALSE(B(1).InActive);
    EXPECT_EQ(store->PriceOf(0, 1), 2000);
    EXPECT_TRUE(menu->CannotAfford()) << "0 coins: the price shows in the lock colour";
    // Looking at an item must not write anything: its key appears in the saved values only once it
    // is owned.
    EXPECT_FALSE(PlayerPrefs::HasKey("BallsEnable1"));
}

TEST_F(StoreMenuStoreTest, BuyingPaysTheExactPriceOrChangesNothing) {
    struct Case {
        const char* name;
        int coins;
        int type, num;  // shown when buying
        bool bought;
    };
    // The first two rows sit on either side of the price: 2000 coins buy ball 1 and leave 0, while
    // 1999 buy nothing and stay 1999. Ball 6 costs 3500 against 4000 for ball 5, so a price read
    // one index off would fail.
    const Case cases[] = {
        {"exactly the price of ball 1", 2000, 0, 1, true},
        {"one coin short of ball 1", 1999, 0, 1, false},
        {"ball 6 costs less than ball 5", 3500, 0, 6, true},
        {"court 5 with plenty", 9000, 1, 5, true},
        {"court 0 is already owned", 9000, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the wipe, ball 1 bought in the first case would already be owned in the second.
        PlayerPrefs::DeleteAll();
        Build(c.coins);
        // Button 5 switches to the courts at court 0, so the same number of steps with button 3
        // then reaches the wanted item in either category.
        if (c.type == 1) Press(5);
        for (int i = 0; i < c.num; ++i) Press(3);
        ASSERT_EQ(menu->ItemType, c.type);
        ASSERT_EQ(menu->ItemNum, c.num);
        // Ownership is read before the purchase, since the checks below must tell an item owned
        // from the start from one just bought.
        const bool ownedBefore = store->IsOwned(c.type, c.num);
        const int price = store->PriceOf(c.type, c.num);
        if (ownedBefore)
            menu->BuyItem();  // its button is inactive: it would never fire
        else
            Press(1);
        const std::string key =
            (c.type == 0 ? "BallsEnable" : "CourtsEnable") + std::to_string(c.num);
        EXPECT_EQ(store->IsOwned(c.type, c.num), c.bought || ownedBefore);
        EXPECT_EQ(Coins(), c.coins - (c.bought ? price : 0));
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), Coins()) << "saved at once";
        // An item owned from the start is expected in the saved values too: court 0 reads 1
        // although nobody paid for it.
        EXPECT_EQ(PlayerPrefs::GetInt(key), c.bought || ownedBefore ? 1 : 0);
        EXPECT_EQ(ShowsTick(), c.bought || ownedBefore);
        EXPECT_EQ(B(1).InActive, c.bought || ownedBefore)
            << "a failed buy leaves the button active";
        EXPECT_EQ(menu->CannotAfford(), !c.bought && !ownedBefore);
        if (c.bought) {
            // The next launch's catalogue sees the purchase.
            store->LoadData();
            EXPECT_TRUE(store->IsOwned(c.type, c.num));
        }
    }
}

TEST_F(StoreMenuStoreTest, BrowsingWrapsBothWaysAndCategoriesStartAtTheirFirstItem) {
    Build(0);
    ASSERT_NE(menu->CategoryShownBack, nullptr);
    // A category button looks pressed in when its first background is the shared "shown" picture,
    // so comparing the pointers is enough.
    auto shown = [&](int button) { return B(button).Backs.at(0) == menu->CategoryShownBack; };
    EXPECT_TRUE(shown(4) && !shown(5)) << "the balls' button is pressed in";
    Press(2);
    EXPECT_EQ(menu->ItemNum, 6) << "back from ball 0";
    EXPECT_EQ(B(8).Image, store->BallImages[6]);
    Press(3);
    EXPECT_EQ(menu->ItemNum, 0) << "on from ball 6";
    Press(5);
    EXPECT_EQ(menu->ItemType, 1);
    EXPECT_EQ(menu->ItemMaxNum, 5);
    EXPECT_EQ(menu->ItemNum, 0);
    EXPECT_EQ(B(8).Image, store->CourtImages[0]);
    EXPECT_TRUE(ShowsTick());
    EXPECT_TRUE(shown(5) && !shown(4));
    Press(2);
    EXPECT_EQ(menu->ItemNum, 5) << "back from court 0";
    EXPECT_TRUE(ShowsLock());
    Press(3);
    EXPECT_EQ(menu->ItemNum, 0) << "on from court 5";
    // Moving on to court 1 first makes the return to the balls show that the number is reset, not
    // merely still 0.
    Press(3);
    Press(4);
    EXPECT_EQ(menu->ItemType, 0);
    EXPECT_EQ(menu->ItemMaxNum, 6);
    EXPECT_EQ(menu->ItemNum, 0);
    // Showing the store again opens it on ball 0, from court 1 too.
    Press(5);
    Press(3);
    menu->Show();
    EXPECT_EQ(menu->ItemType, 0);
    EXPECT_EQ(menu->ItemNum, 0);
    EXPECT_TRUE(shown(4) && !shown(5));
}

TEST_F(StoreMenuStoreTest, FreeCoinsAreUnlimitedOffAndroidAndDailyOnAndroid) {
    Build(0);
    for (int i = 0; i < 10; ++i) Press(10);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 150);
    EXPECT_EQ(world->VideoCountSeen, 0) << "off Android the store's button never counts";
    EXPECT_FALSE(B(10).InActive);
    EXPECT_EQ(B(10).Text, "15 Free Coins");

    // Android: without network nothing is paid; with it, the seventh grant locks the day.
    Application::SetPlatform(RuntimePlatform::Android);
    Input::SetMouseAsTouch(true);
    Application::SetOffline(true);
    // The press itself still fires without a network, as Press checks; only the payment is left
    // out.
    Press(10);
    EXPECT_EQ(Coins(), 150);
    Application::SetOffline(false);
    for (int i = 0; i < 7; ++i) Press(10);
    EXPECT_EQ(Coins(), 150 + 7 * 15) << "the seventh grant still pays";
    EXPECT_EQ(world->VideoCountSeen, 7);
    // The day is kept as its number in the year: 14 March 2026 is 31 + 28 + 14 = 73.
    EXPECT_EQ(world->LastDayVideoSeen, (DateTime{2026, 3, 14}).DayOfYear());
    EXPECT_EQ(PlayerPrefs::GetInt("LastDayVideoSeen"), world->LastDayVideoSeen);
    EXPECT_TRUE(B(10).InActive);
    // The text is the time left until midnight: the fixture's clock stands at 14:20, which leaves
    // 9 hours and 40 minutes. Minutes come first, and the double space is part of the expected
    // text.
    EXPECT_EQ(B(10).Text, "40mins  and 9hours");
    Press(10, false);
    EXPECT_EQ(Coins(), 255) << "locked";
    Input::SetMouseAsTouch(false);
}

/// A seed under which the next gift falls on ball `ball` (type 0) or court `court` (type 1).
uint64_t SeedGiving(int type, int num) {
    // The loop has no upper bound, so it ends only for a gift that can be drawn: balls 1 to 5 or
    // courts 1 to 4. Asking for ball 6 would run forever.
    for (uint64_t s = 1;; ++s) {
        Random::InitState(s);
        // The draws must match the store's own in order and range, type first and then number, or
        // the seed found would give a different item.
        const int t = Random::Range(0, 2) == 0 ? 0 : 1;
        const int n = t == 0 ? Random::Range(1, 6) : Random::Range(1, 5);
        if (t == type && n == num) return s;
    }
}

TEST_F(StoreMenuStoreTest, GiftCountsDownThenGivesOneItemAndTheSeriesEnds) {
    Build(0);
    Press(3);  // ball 1, locked
    // The search leaves the generator past its two draws, so the seed is set again here. Anything
    // else drawing from Random before the fourth press would change the gift.
    Random::InitState(SeedGiving(0, 1));
    for (const char* left : {"2", "1", "0"}) {
        Press(11);
        EXPECT_EQ(B(11).Text, left);
        EXPECT_FALSE(menu->GiftGiven());
    }
    Press(9);  // button 9 does what button 11 does: this is the fourth press
    EXPECT_TRUE(menu->GiftGiven());
    EXPECT_TRUE(store->IsOwned(0, 1));
    EXPECT_EQ(PlayerPrefs::GetInt("BallsEnable1"), 1) << "saved at once";
    int owned = 0;
    for (bool b : store->BallsEnable) owned += b;
    for (bool c : store->CourtsEnable) owned += c;
    // The three are ball 0 and court 0, owned from the start, and the gifted ball 1.
    EXPECT_EQ(owned, 3) << "exactly one item given";
    // Once the gift is given, button 12 takes the place of button 9, and both gift buttons go
    // inactive.
    EXPECT_FALSE(B(9).enabled);
    EXPECT_TRUE(B(12).enabled);
    EXPECT_TRUE(B(11).InActive);
    EXPECT_TRUE(B(9).InActive);
    EXPECT_EQ(Coins(), 0) << "a gift costs nothing";
    // The shown ball keeps its lock until the player browses.
    EXPECT_TRUE(ShowsLock());
    EXPECT_FALSE(B(1).InActive);
    Press(3);
    Press(2);
    EXPECT_TRUE(ShowsTick());
    EXPECT_TRUE(B(1).InActive);
    // The series is over until the scene is loaded again.
    for (int i = 0; i < 3; ++i) Press(11, false);
    EXPECT_EQ(B(11).Text, "0");
    EXPECT_EQ(owned, 3);
}

TEST_F(StoreMenuStoreTest, GiftOnAnOwnedItemGivesNothingElseAndNeedsTheNetwork) {
    Build(0);
    // Everything a gift can fall on is owned beforehand, leaving only ball 6 and court 5. Whatever
    // is drawn, the flags must stay as they are, so no seed is needed.
    for (int i = 1; i <= 5; ++i) store->SetOwned(0, i);
    for (int i = 1; i <= 4; ++i) store->SetOwned(1, i);
    // These are copies of the arrays, so later changes in the store cannot alter what is compared.
    const auto balls = store->BallsEnable;
    const auto courts = store->CourtsEnable;
    Application::SetOffline(true);
    Press(11);
    EXPECT_EQ(B(11).Text, "3") << "no network, no press";
    Application::SetOffline(false);
    for (int i = 0; i < 4; ++i) Press(11);
    EXPECT_TRUE(menu->GiftGiven());
    EXPECT_EQ(store->BallsEnable, balls) << "ball 6 is never given";
    EXPECT_EQ(store->CourtsEnable, courts) << "court 5 is never given";
}

TEST_F(StoreMenuStoreTest, GiftsFallOnBallsOneToFiveAndCourtsOneToFour) {
    std::set<std::pair<int, int>> given;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // A gift is saved, so without the wipe each round would also count the gifts of earlier
        // ones.
        PlayerPrefs::DeleteAll();
        Build(0);
        Random::InitState(seed);
        // Calling the handler directly skips the button animation, which keeps 200 rounds quick.
        // Four calls make one whole series: three count down from 3 to 0 and the fourth gives.
        for (int i = 0; i < 4; ++i) menu->videoclick = true, menu->SeenVideo();
        // Index 0 is left out because it is owned without any gift.
        for (int i = 1; i < 7; ++i)
            if (store->BallsEnable[i]) given.insert({0, i});
        for (int i = 1; i < 6; ++i)
            if (store->CourtsEnable[i]) given.insert({1, i});
    }
    std::set<std::pair<int, int>> all;
    for (int i = 1; i <= 5; ++i) all.insert({0, i});
    for (int i = 1; i <= 4; ++i) all.insert({1, i});
    // Equality checks both directions: each of the nine items turns up within the 200 seeds, and
    // nothing outside them does.
    EXPECT_EQ(given, all);
}

TEST_F(StoreMenuStoreTest, BackAndEscapeReturnToTheMainMenu) {
    Menu* mainMenu = nullptr;
    // The main menu is created while the scene loads and listed in the control's Menus, so that
    // the store has a menu to go back to.
    Build(0, [&] {
        auto* control = GameObject::Create("MainMenuControl")->AddComponent<MainMenuControl>();
        mainMenu = GameObject::Create("MainMenu")->AddComponent<Menu>();
        control->Menus = {mainMenu};
    });
    // The main menu is switched off first, so finding it active afterwards shows that going back
    // turned it on.
    mainMenu->Disable();
    Press(0);
    EXPECT_FALSE(menu->gameObject->activeSelf());
    EXPECT_TRUE(mainMenu->gameObject->activeSelf());
    mainMenu->Disable();
    menu->Show();
    Frames(1);
    Tap(KeyCode::Escape);
    EXPECT_FALSE(menu->gameObject->activeSelf());
    EXPECT_TRUE(mainMenu->gameObject->activeSelf());
}

TEST_F(StoreMenuStoreTest, KeysAndThePadBrowseBuyAndGoBackWithoutAMouse) {
    Menu* mainMenu = nullptr;
    // The balance is exactly the price of ball 1, so the purchase by key must end at 0 coins.
    Build(2000, [&] {
        auto* control = GameObject::Create("MainMenuControl")->AddComponent<MainMenuControl>();
        mainMenu = GameObject::Create("MainMenu")->AddComponent<Menu>();
        control->Menus = {mainMenu};
    });
    mainMenu->Disable();
    Frames(1);
    EXPECT_EQ(menu->Focus, 3) << "next is focused first: Return browses at once";
    Tap(KeyCode::Return);
    FramesUntil([&] { return menu->ItemNum == 1; }, 30);
    ASSERT_EQ(menu->ItemNum, 1);
    Frames(20);  // the press's grow
    Tap(KeyCode::DownArrow);
    Frames(1);
    EXPECT_EQ(menu->Focus, 1) << "down from the picture's arrow: buy";
    Tap(KeyCode::Z);  // the pad's A
    FramesUntil([&] { return store->BallsEnable[1]; }, 30);
    EXPECT_TRUE(store->BallsEnable[1]);
    EXPECT_EQ(Coins(), 0);
    Frames(20);
    Tap(KeyCode::Escape);  // back (the pad's B is its pad binding)
    EXPECT_FALSE(menu->gameObject->activeSelf());
    EXPECT_TRUE(mainMenu->gameObject->activeSelf());
}

}  // namespace
