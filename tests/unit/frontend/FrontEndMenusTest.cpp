// The front end's menus: their fixed order and where each button leads, the options screen's way
// to the settings screen and back, the daily free-coin limit and its countdown, the cup unlock,
// the carried-over credit, the store links, and the match options up to the start of a match.
#include <filesystem>

#include "FrontEndFixture.h"
#include "GUI/FreeCoins.h"
#include "GUI/MainMenu.h"
#include "GUI/MatchOptionMenu.h"
#include "GUI/OptionMenu.h"
#include "GUI/ProductsMenu.h"
#include "GUI/SettingsMenu.h"
#include "GUI/TeamSelectMenu.h"
#include "Gameplay/PlayerCreator.h"
#include "SavedState.h"
#include "UIManager.h"
#include "core/Log.h"
#include "gui/VisualStateMachine.h"
#include "prefs/PrefsFile.h"
#include "render/Texture2D.h"

namespace {
// Drives the front end headless by clicks and keys, and checks what each press changes: the menus
// shown, the texts on buttons, the coins and the stored preferences. Menus are reached by their
// index in MainMenuControl's list and buttons by their index in the menu, so the fixed order
// checked by the first test carries the numbers used in the others. Preferences and the clock are
// usually set before the scene is built or a menu is shown again, since stored values are taken up
// there.
class FrontEndMenusFrontEndTest : public FrontEndTest {};
}  // namespace

namespace {

// Gives indexes into MainMenuControl's menus. The settings screen is not in that list, so the
// result is empty while it alone is up.
std::vector<int> Visible() {
    return MainMenuControl::MenuControl->VisibleMenus();
}

TEST_F(FrontEndMenusFrontEndTest, TheMenusStandInTheirFixedOrderAndEachButtonLeadsWhereItSays) {
    PlayerPrefs::SetInt(SavedState::CupEnable, 1);  // the cup button shows instead of its unlock
    Build(false);
    const char* classes[] = {"MainMenu",          "TeamSelectMenu", "StoreMenu",
                             "MatchOptionMenu",   "OptionMenu",     "CupLoadMenu",
                             "CupSettingsMenu",   "CupTeamsMenu",   "CupGraphMenu",
                             "CupPlayerTeamMenu", "ProductsMenu"};
    ASSERT_EQ(Control().Menus.size(), std::size(classes));
    for (size_t i = 0; i < std::size(classes); ++i)
        EXPECT_EQ(MenuAt(int(i)).ClassName(), classes[i]) << "menu " << i;
    EXPECT_EQ(Visible(), std::vector<int>{0}) << "GameLogoMenu hands over to the main menu";

    // Main-menu button → the screen it shows; that screen's button → back to the main menu.
    struct Road {
        // button belongs to the main menu, shows is a menu's index, and back is a button of the
        // menu shown.
        int button, shows, back;
    };
    // {2, 1, 0}, for example, says that main-menu button 2 shows menu 1, whose button 0 leads
    // back.
    const Road roads[] = {{2, 1, 0}, {4, 2, 0}, {5, 4, 0}, {0, 5, 0}, {7, 10, 0}};
    for (const Road& r : roads) {
        Press(0, r.button);
        EXPECT_EQ(Visible(), std::vector<int>{r.shows}) << "main-menu button " << r.button;
        Press(r.shows, r.back);
        EXPECT_EQ(Visible(), std::vector<int>{0}) << "back from menu " << r.shows;
    }
    // The cup screens' own roads between 5-9 are the cup tests' (tests/unit/cup).
}

/// The settings screen the options screen opens.
SettingsMenu& SettingsOfOptions() {
    // The settings screen hangs on the options screen, menu 4, and not on the menu list, so it is
    // reached through its owner.
    auto* options = dynamic_cast<OptionMenu*>(MainMenuControl::MenuControl->Menus[4]);
    EXPECT_NE(options, nullptr);
    auto* settings = dynamic_cast<SettingsMenu*>(options->SettingsScreen.get());
    EXPECT_NE(settings, nullptr);
    return *settings;
}

bool Up(const Menu& m) {
    // Asks for the whole chain of parents, so a menu under a switched-off parent does not count as
    // up.
    return m.gameObject->activeInHierarchy();
}

TEST_F(FrontEndMenusFrontEndTest, TheOptionsScreenOpensTheSettingsScreenAndComesBackWhenItCloses) {
    Build(false);
    Press(0, 5);
    ASSERT_EQ(Visible(), std::vector<int>{4});
    SettingsMenu& settings = SettingsOfOptions();
    EXPECT_FALSE(Up(settings));
    ASSERT_TRUE(MenuAt(4).IsActiveButton(OptionMenu::kSettingsButton));
    EXPECT_EQ(MenuAt(4).Focus, OptionMenu::kSettingsButton) << "Return opens the settings";

    // By the pointer: the settings screen alone, then back to the options screen.
    Press(4, OptionMenu::kSettingsButton);
    EXPECT_EQ(Visible(), std::vector<int>{});
    EXPECT_TRUE(Up(settings));
    // Press takes an index into the menu list, which the settings screen is not part of, so the
    // click and the wait for the button to settle are written out here.
    Click(*settings.ButtonAt(SettingsMenu::kBack));
    Frames(20);
    EXPECT_EQ(Visible(), std::vector<int>{4});
    EXPECT_FALSE(Up(settings));

    // By the keys: Return opens it, Escape closes it, and the controls page's back comes to the
    // settings screen, not past it.
    Tap(KeyCode::Return);
    Frames(20);
    ASSERT_TRUE(Up(settings));
    settings.OpenControls();
    Frames(30);  // past the page's wait for held-over keys
    ASSERT_TRUE(settings.ControlsPage && Up(*settings.ControlsPage));
    Tap(KeyCode::Escape);
    Frames(20);
    EXPECT_TRUE(Up(settings));
    EXPECT_FALSE(Up(*settings.ControlsPage));
    // Each Escape goes back exactly one screen: the controls page, then the settings, then the
    // options.
    Tap(KeyCode::Escape);
    Frames(20);
    EXPECT_EQ(Visible(), std::vector<int>{4});
    EXPECT_FALSE(Up(settings));
    Tap(KeyCode::Escape);
    Frames(20);
    EXPECT_EQ(Visible(), std::vector<int>{0});
}

TEST_F(FrontEndMenusFrontEndTest, OverTheLobbyTheSettingsScreenKeepsTheFrontEndUp) {
    // Opened from the lobby's 主菜单: while the options screen's settings screen is up the lobby
    // stays behind the front end (its start panel does not come back under it).
    BuildWithLobby();
    UIManager* ui = UIManager::Instance;
    ASSERT_TRUE(ui && ui->stateMachine);
    // With the lobby built the front end does not come up by itself. The trigger moves the lobby's
    // state machine over to it, and the main menu is then shown by hand.
    ui->stateMachine->SetTrigger("打开主菜单");
    MenuAt(0).Show();
    Frames(20);
    ASSERT_EQ(ui->stateMachine->currentState(), UIManager::kFrontEndState);
    Press(0, 5);
    Press(4, OptionMenu::kSettingsButton);
    SettingsMenu& settings = SettingsOfOptions();
    ASSERT_TRUE(Up(settings));
    settings.OpenControls();
    Frames(5);
    // While the settings screen is up the menu list reads as empty, so the state cannot depend on
    // that list alone.
    EXPECT_EQ(ui->stateMachine->currentState(), UIManager::kFrontEndState);
    Click(*settings.ControlsPage->ButtonAt(0));  // its back
    Frames(20);
    EXPECT_TRUE(Up(settings));
    Click(*settings.ButtonAt(SettingsMenu::kBack));
    Frames(20);
    EXPECT_EQ(Visible(), std::vector<int>{4});
    EXPECT_EQ(ui->stateMachine->currentState(), UIManager::kFrontEndState);
}

TEST(FrontEndMenusFreeCoinsTest, TheCountdownCountsToLocalMidnight) {
    // The minutes are 60 less the clock's minute and the hours 23 less its hour: 14:20 gives 40
    // and 9. On the full hour this reads 60mins, so 10:00 gives 60 and 13, together 14 hours.
    // Seconds are left out, which is why 23:59:59 still shows one minute.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-06-15T14:20:00", "40mins  and 9hours"},
        {"2026-06-15T23:59:59", "1mins  and 0hours"},
        {"2026-06-15T10:00:00", "60mins  and 13hours"},
        {"2026-06-15T00:00:00", "60mins  and 23hours"},
    };
    for (const auto& [iso, text] : cases) {
        DateTime t;
        ASSERT_TRUE(DateTime::ParseIso(iso, t));
        EXPECT_EQ(FreeCoins::CountdownText(t), text) << iso;
    }
}

TEST_F(FrontEndMenusFrontEndTest, TheSeventhFreeGrantStillPaysThenLocksUntilTheDayChanges) {
    // One grant below the daily limit of seven, so a single press reaches it.
    PlayerPrefs::SetInt(SavedState::VideoCountSeen, 6);
    PlayerPrefs::SetInt(SavedState::PlayerAllCoin, 100);
    Build(false);
    ButtonNew& coins = ButtonOf(0, 9);
    EXPECT_EQ(coins.Text, "15 Free Coins");
    Press(0, 9);
    EXPECT_EQ(World().PlayerAllCoin, 115);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::PlayerAllCoin), 115) << "saved at once";
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::VideoCountSeen), 7);
    // The locked day is stored as the day of the year: 151 days pass before June, and 15 more make
    // 166.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::LastDayVideoSeen), 166) << "15 June";
    EXPECT_TRUE(coins.InActive);
    EXPECT_EQ(coins.Text, "40mins  and 9hours");

    Press(0, 9);
    EXPECT_EQ(World().PlayerAllCoin, 115) << "a locked button pays nothing";

    // The clock is moved by hand and one frame lets the button read it; a minute before midnight
    // the lock must still hold.
    SetClock("2026-06-15T23:59:00");
    Frames(1);
    EXPECT_TRUE(coins.InActive);
    EXPECT_EQ(coins.Text, "1mins  and 0hours");

    SetClock("2026-06-16T00:00:00");
    // 16 June is day 167, no longer the stored 166, so this frame unlocks the button, puts its
    // text back and sets the count from 7 to 0.
    Frames(1);
    EXPECT_FALSE(coins.InActive);
    EXPECT_EQ(coins.Text, "15 Free Coins");
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::VideoCountSeen), 0) << "the spent count starts over";
    Press(0, 9);
    // The 115 from the day before and a new grant of 15.
    EXPECT_EQ(World().PlayerAllCoin, 130);
}

TEST_F(FrontEndMenusFrontEndTest, TheDailyLimitAcrossDaysAndTheTurnOfTheYear) {
    // {stored count, stored locked day, now, grants now, locked afterwards, count afterwards}
    struct Case {
        const char* what;
        // The count of grants so far and the day of the year on which the limit was reached, with
        // 0 for no such day.
        int count, lockedDay;
        const char* now;
        // Presses of the free-coin button; on a locked day the press is made but must not count.
        int grants;
        bool locked;
        int countAfter;
    };
    // 11 April is day 31 + 28 + 31 + 11 = 101, so a stored 101 keeps the lock. After 365 comes day
    // 1, so the lock must open on a different day, not only on a higher number. 10 May is day 130
    // while a stored 100 is 10 April: the same day of the month must not pass for today.
    const Case cases[] = {
        {"five yesterday, two today lock today", 5, 0, "2026-04-11T09:00:00", 2, true, 7},
        {"locked on 31 December, open on 1 January", 7, 365, "2027-01-01T00:00:05", 1, false, 1},
        {"locked today stays locked", 7, 101, "2026-04-11T18:00:00", 1, true, 7},
        {"a locked day of another month has passed", 7, 100, "2026-05-10T08:00:00", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one test and one store, so whatever the case before has written is
        // dropped first.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(SavedState::VideoCountSeen, c.count);
        PlayerPrefs::SetInt(SavedState::LastDayVideoSeen, c.lockedDay);
        // Set ahead of the build, so that the scene's first frame already judges the lock by the
        // case's own day.
        SetClock(c.now);
        Build(false);
        for (int i = 0; i < c.grants; ++i) Press(0, 9);
        EXPECT_EQ(ButtonOf(0, 9).InActive, c.locked);
        EXPECT_EQ(World().VideoCountSeen, c.countAfter);
    }
}

TEST_F(FrontEndMenusFrontEndTest, TheTeamScreensFreeCoinsGrantNothingOnTheDesktopButShowTheLock) {
    PlayerPrefs::SetInt(SavedState::LastDayVideoSeen, 166);  // locked today (15 June)
    Build(false);
    Press(0, 2);
    ASSERT_EQ(Visible(), std::vector<int>{1});
    Frames(1);
    EXPECT_TRUE(ButtonOf(1, 11).InActive);
    EXPECT_EQ(ButtonOf(1, 11).Text, "40mins  and 9hours");
    SetClock("2026-06-16T08:00:00");
    // Only the locked day was stored and no count, so the count is below 7 and this screen's
    // button keeps its old text on the new day.
    Frames(1);
    EXPECT_EQ(ButtonOf(1, 11).Text, "40mins  and 9hours") << "count below 7: left as it was";
    const int before = World().PlayerAllCoin;
    // Unlocked by hand so that the press gets through; otherwise unchanged coins might only mean
    // that the lock was still on.
    ButtonOf(1, 11).InActive = false;
    Press(1, 11);
    EXPECT_EQ(World().PlayerAllCoin, before) << "the desktop grants nothing here";
}

TEST_F(FrontEndMenusFrontEndTest, UnlockingTheCupSwapsItsButtonsAtOnceAndPaysTwentyOnTheDesktop) {
    Build(false);
    // Buttons 0 and 12 take turns: one opens the cup and the other unlocks it, and only one of
    // them is active.
    EXPECT_FALSE(ButtonOf(0, 0).gameObject->activeSelf()) << "the cup is locked";
    EXPECT_TRUE(ButtonOf(0, 12).gameObject->activeSelf());
    Press(0, 12);
    EXPECT_TRUE(World().CupEnable);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::CupEnable), 1);
    // No coins were stored before the build, so the total is the grant itself.
    EXPECT_EQ(World().PlayerAllCoin, MainMenu::kCupUnlockCoins);
    EXPECT_TRUE(ButtonOf(0, 0).gameObject->activeSelf());
    EXPECT_FALSE(ButtonOf(0, 12).gameObject->activeSelf());
}

TEST_F(FrontEndMenusFrontEndTest,
       OnAndroidTheMainMenusGrantsNeedTheNetworkAndTheUnlockPaysNothing) {
    // Platform, touch and network are set before the build, so the menus come up under these
    // conditions from their first frame.
    Application::SetPlatform(RuntimePlatform::Android);
    Input::SetMouseAsTouch(true);
    Application::SetOffline(true);
    Build(false);
    Press(0, 9);
    Press(0, 12);
    EXPECT_EQ(World().PlayerAllCoin, 0);
    EXPECT_FALSE(World().CupEnable);
    auto* main = static_cast<MainMenu*>(&MenuAt(0));
    // A press made offline must not stay pending, or it would be paid later when the network is
    // back.
    EXPECT_FALSE(main->coinclick);
    EXPECT_FALSE(main->videoclick);

    Application::SetOffline(false);
    Press(0, 9);
    Press(0, 12);
    // Exactly one grant of 15: the offline presses are not made up for, and unlocking the cup adds
    // no coins here as it does on the desktop.
    EXPECT_EQ(World().PlayerAllCoin, 15);
    EXPECT_TRUE(World().CupEnable);
    EXPECT_FALSE(main->coinclick || main->videoclick) << "a grant is never pending twice";
}

TEST_F(FrontEndMenusFrontEndTest, ACarriedOverTotalScoreIsCreditedOnceAndAZeroOneWritesNothing) {
    Build(false);
    EXPECT_EQ(PlayerPrefs::ToJson(), nlohmann::json::object()) << "nothing written at start";

    PlayerPrefs::SetInt(SavedState::PlayerAllCoin, 40);
    PlayerPrefs::SetInt(SavedState::TotalScore, 25);
    Build(false);
    // The stored 40 coins and the carried-over 25.
    EXPECT_EQ(World().PlayerAllCoin, 65);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::PlayerAllCoin), 65);
    // With -1 as the default, a stored 0 can be told from a missing key. The written 0 is what
    // keeps the next build from crediting the score again.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::TotalScore, -1), 0);
    Build(false);
    EXPECT_EQ(World().PlayerAllCoin, 65) << "credited once";
}

TEST_F(FrontEndMenusFrontEndTest, StoreLinksOpenOnlyHttpPagesAndAnEmptyOneSaysSo) {
    // Opened addresses are still recorded, and the test reads them back from there.
    Application::SetLaunchURLs(false);
    Build(false);
    auto* products = static_cast<ProductsMenu*>(&MenuAt(10));
    // Only three links for four calls, so OpenWeb4 finds none of its own; the second has a scheme
    // that must not be opened.
    products->Links = {"", "javascript:alert(1)", "https://example.org/flowers"};
    // The record may already hold addresses, so the test looks for growth by one and not for a
    // fixed size.
    const size_t opened = Application::openedURLs().size();
    std::vector<std::string> lines;
    const int sink = Log::AddListener([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    products->OpenWeb1();
    products->OpenWeb2();
    products->OpenWeb3();
    products->OpenWeb4();
    // The listener writes to a local list, so it is removed before that list goes out of scope.
    Log::RemoveListener(sink);
    ASSERT_EQ(Application::openedURLs().size(), opened + 1);
    EXPECT_EQ(Application::openedURLs().back(), "https://example.org/flowers");
    bool saidNoLink = false;
    for (const std::string& l : lines) saidNoLink |= l.find("No store link is set") != l.npos;
    EXPECT_TRUE(saidNoLink);
}

TEST_F(FrontEndMenusFrontEndTest, ACupsMatchOptionsShowItsTwoTeamsEitherSideOfTheBadge) {
    // The quick match's teams (Team1Num/Team2Num) are other ones, so a name drawn is the cup's.
    struct Case {
        bool cup;
        int team1, team2;
    };
    std::vector<std::unique_ptr<Texture2D>> logos;  // outlive the scenes that point at them
    // In {9, 0} the opponent is team 0, whose number must not be taken for no team at all. The
    // last case stores cup teams while no cup is being played, and then none of the names or logos
    // may be drawn.
    for (const Case c : {Case{true, 3, 6}, Case{true, 9, 0}, Case{false, 3, 6}}) {
        SCOPED_TRACE(testing::Message() << "cup " << c.cup << ": " << c.team1 << " v " << c.team2);
        PlayerPrefs::SetInt(SavedState::CupGameEnable, c.cup ? 1 : 0);
        PlayerPrefs::SetInt(SavedState::CupGameTeam1, c.team1);
        PlayerPrefs::SetInt(SavedState::CupGameTeam2, c.team2);
        PlayerPrefs::SetInt(SavedState::Team1Num, 4);
        PlayerPrefs::SetInt(SavedState::Team2Num, 5);
        // Built with the players this time, because the teams' names and logos are read from
        // PlayerCreator.
        Build(true);
        // Logos of their own, so each one drawn shows whose it is.
        PlayerCreator& creator = *PlayerCreator::GeneralCreator;
        for (TeamProperties& t : creator.Teams) {
            logos.push_back(std::make_unique<Texture2D>(2, 2));
            t.LogoImage = logos.back().get();
        }
        // The main menu is taken down by hand because menu 3 is shown directly and not by way of a
        // button.
        MenuAt(0).Disable();
        MenuAt(3).Show();
        Frames(2);
        const float middle = 0.5f * float(Screen::width);
        // Where on the screen a team's name and its logo were drawn: -1 left of the badge, +1
        // right of it, 0 nowhere.
        auto side = [middle](float x) { return x < middle ? -1 : 1; };
        // The first label that reads exactly as the team's name decides the side; 0 means that no
        // label does.
        auto nameAt = [&](int team) {
            for (const GUILabelRecord& l : gui.labels())
                if (l.text == creator.Teams[size_t(team)].Name) return side(l.rect.center().x);
            return 0;
        };
        auto logoAt = [&](int team) {
            for (const OverlayQuad& q : Overlay::Quads())
                if (q.texture == creator.Teams[size_t(team)].LogoImage)
                    return side(q.rect.center().x);
            return 0;
        };
        // Teams 4 and 5 are stored for the quick match, so if either shows up the screen has read
        // the wrong keys.
        for (int quick : {4, 5}) {
            EXPECT_EQ(nameAt(quick), 0) << quick;
            EXPECT_EQ(logoAt(quick), 0) << quick;
        }
        EXPECT_EQ(nameAt(c.team1), c.cup ? -1 : 0) << "the player's team, on the left";
        EXPECT_EQ(logoAt(c.team1), c.cup ? -1 : 0);
        EXPECT_EQ(nameAt(c.team2), c.cup ? 1 : 0) << "the opponent, on the right";
        EXPECT_EQ(logoAt(c.team2), c.cup ? 1 : 0);
    }
}

TEST_F(FrontEndMenusFrontEndTest, MatchOptionsCycleTheLengthAndOnlyOwnedBallsAndCourts) {
    // Ball 4 is owned besides ball 0, which leaves a gap of balls that the button has to skip.
    PlayerPrefs::SetInt(SavedState::BallsEnable(4), 1);
    Build(false);
    MenuAt(0).Disable();
    auto& options = static_cast<MatchOptionMenu&>(MenuAt(3));
    // Pictures of its own, so each one shows which ball, court or length is up.
    std::vector<std::unique_ptr<Texture2D>> pictures;
    // Buttons are compared by the address of their picture, so each entry needs a texture of its
    // own, kept alive by the list above.
    auto picture = [&pictures] {
        pictures.push_back(std::make_unique<Texture2D>(2, 2));
        return pictures.back().get();
    };
    for (auto* list : {&options.BallImages, &options.CourtImages, &options.TimeImages})
        for (Texture2D*& t : *list) t = picture();
    options.CupImage = picture();
    options.Show();
    Frames(1);
    std::vector<int> lengths, balls, courts;
    for (int i = 0; i < 4; ++i) {
        Press(3, 2);
        lengths.push_back(options.Times[size_t(options.TimeNum)]);
        Press(3, 5);
        balls.push_back(options.BallNum);
        Press(3, 3);
        courts.push_back(options.CourtNum);
    }
    // The length starts at 3 minutes and goes round 3, 5, 10, so four presses give 5, 10, 3, 5 and
    // end on index 1. The ball goes back and forth between the owned 0 and 4.
    EXPECT_EQ(lengths, (std::vector<int>{5, 10, 3, 5}));
    EXPECT_EQ(balls, (std::vector<int>{4, 0, 4, 0}));
    EXPECT_EQ(courts, (std::vector<int>{0, 0, 0, 0})) << "only court 0 is owned";
    EXPECT_EQ(ButtonOf(3, 5).Image, options.BallImages[0]);
    EXPECT_EQ(ButtonOf(3, 2).Image, options.TimeImages[1]);
    EXPECT_EQ(ButtonOf(3, 3).Image, options.CourtImages[0]);

    // Showing again keeps the length and starts ball and court over.
    Press(3, 5);
    // The press just before put ball 4 up, so a BallNum of 0 afterwards comes from Show.
    options.Show();
    EXPECT_EQ(options.TimeNum, 1);
    EXPECT_EQ(options.BallNum, 0);
    EXPECT_FALSE(options.Cup);
    auto cupBadges = [&] {
        // Emptied first, so that only what the next frame draws is counted.
        Overlay::Clear();
        Frames(1);
        int n = 0;
        for (const OverlayQuad& q : Overlay::Quads()) n += q.texture == options.CupImage ? 1 : 0;
        return n;
    };
    EXPECT_EQ(cupBadges(), 0);

    // A cup's next match: the badge, and the teams come from the cup's keys.
    PlayerPrefs::SetInt(SavedState::CupGameEnable, 1);
    PlayerPrefs::SetInt(SavedState::CupGameTeam1, 3);
    PlayerPrefs::SetInt(SavedState::CupGameTeam2, 7);
    // Show reads the cup's keys anew, so going over to a cup match needs no rebuilt scene.
    options.Show();
    EXPECT_TRUE(options.Cup);
    EXPECT_EQ(options.Team1, 3);
    EXPECT_EQ(options.Team2, 7);
    EXPECT_EQ(cupBadges(), 1);
}

TEST_F(FrontEndMenusFrontEndTest, MatchChoicesStepOnAreKeptAndComeBackOnTheNextVisit) {
    Build(false);
    MenuAt(0).Disable();
    auto& options = static_cast<MatchOptionMenu&>(MenuAt(3));
    options.Show();
    Frames(1);
    // Each choice by clicks: what its button reads and what the store holds after each press.
    struct Choice {
        int button;
        const std::string* key;
        // The value in the store and the button's text after each press, entry by entry.
        std::vector<int> stored;
        std::vector<std::string> texts;
    };
    // Each row goes once round and ends on the value it began with: the level starts at 1, goes up
    // to 2, wraps to 0 and returns to 1.
    const Choice choices[] = {
        {MatchOptionMenu::kLevelButton,
         &SavedState::MatchDifficulty,
         {2, 0, 1},
         {"难度：困难", "难度：简单", "难度：普通"}},
        {MatchOptionMenu::kPlayersButton,
         &SavedState::MatchPlayers,
         {2, 1},
         {"1P vs 2P", "1P vs 电脑"}},
        {MatchOptionMenu::kReplayButton,
         &SavedState::ReplayEnable,
         {0, 1},
         {"进球回放：关", "进球回放：开"}},
    };
    for (const Choice& c : choices) {
        // The screen shows its defaults without storing them, so a missing key still means that
        // the player has not chosen.
        EXPECT_FALSE(PlayerPrefs::HasKey(*c.key)) << "nothing written before a press";
        for (size_t i = 0; i < c.stored.size(); ++i) {
            Press(3, c.button);
            EXPECT_EQ(PlayerPrefs::GetInt(*c.key, -1), c.stored[i]) << *c.key << " press " << i;
            EXPECT_EQ(ButtonOf(3, c.button).Text, c.texts[i]) << *c.key << " press " << i;
        }
    }

    // The next visit reads the store; against a friend the level, which only the computer
    // plays by, is not offered.
    PlayerPrefs::SetInt(SavedState::MatchDifficulty, 0);
    PlayerPrefs::SetInt(SavedState::MatchPlayers, 2);
    PlayerPrefs::SetInt(SavedState::ReplayEnable, 0);
    options.Show();
    EXPECT_EQ(options.Level, 0);
    EXPECT_EQ(ButtonOf(3, MatchOptionMenu::kPlayersButton).Text, "1P vs 2P");
    EXPECT_EQ(ButtonOf(3, MatchOptionMenu::kReplayButton).Text, "进球回放：关");
    EXPECT_FALSE(ButtonOf(3, MatchOptionMenu::kLevelButton).isActiveAndEnabled());
    // The click lands where the hidden button would be; the stored 0 has to survive it.
    Press(3, MatchOptionMenu::kLevelButton);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::MatchDifficulty), 0) << "a hidden level stays";

    // Without a mouse: up from 开始比赛 to the players choice, left to the level, which is back
    // once the computer plays again.
    PlayerPrefs::SetInt(SavedState::MatchPlayers, 1);
    options.Show();
    Frames(1);
    ASSERT_EQ(options.Focus, 1);
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(options.Focus, MatchOptionMenu::kPlayersButton);
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(options.Focus, MatchOptionMenu::kLevelButton);
    Tap(KeyCode::Return);
    Frames(20);
    // Return stepped the stored level from 0 to 1, so the keys act on the focused button just as a
    // click does.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::MatchDifficulty), 1);
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(options.Focus, MatchOptionMenu::kReplayButton);
    // Z confirms the focused button as Return does, and takes the stored replay choice from 0 back
    // to 1.
    Tap(KeyCode::Z);
    Frames(20);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::ReplayEnable), 1);

    // A cup's match is against the computer: no players choice, and its start says 1P whatever
    // was chosen for quick matches.
    PlayerPrefs::SetInt(SavedState::MatchPlayers, 2);
    PlayerPrefs::SetInt(SavedState::CupGameEnable, 1);
    options.Show();
    Frames(1);
    EXPECT_FALSE(ButtonOf(3, MatchOptionMenu::kPlayersButton).isActiveAndEnabled());
    EXPECT_TRUE(ButtonOf(3, MatchOptionMenu::kLevelButton).isActiveAndEnabled());
    // StartGame goes on to this scene, so it has to be in the build list; an empty one will do.
    SceneManager::AddToBuild("Loading", [] {});
    options.StartGame();
    Frames(1);
    // The 2 stored for quick matches is overwritten at the start of the cup match.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedState::MatchPlayers), 1);
}

TEST_F(FrontEndMenusFrontEndTest,
       StartGameWritesItsKeysAndFlushesThemBeforeTheLoadingSceneIsBuilt) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "flowercup-frontend-prefs.db").string();
    // A file left by an earlier run could already hold the expected keys, so it is removed before
    // the store opens.
    std::filesystem::remove(path);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PrefMap onDisk;
    // The builder runs at the moment of the switch, so what it reads is what had reached the disk
    // by then; keys flushed later would be missing from onDisk.
    SceneManager::AddToBuild("Loading", [&] {
        // A second reader goes to the file itself, since PlayerPrefs would also answer with values
        // it holds only in memory.
        PrefsFile reader;
        OddMap odd;
        reader.Open(path, 100, onDisk, odd);
        ASSERT_EQ(reader.problem(), PrefsProblem::None);
    });
    Build(false);
    Press(0, 2);  // team selection
    Press(1, 1);  // accept: the teams, the quick-match flag
    ASSERT_EQ(Visible(), std::vector<int>{3});
    Press(3, 2);                               // five minutes
    Press(3, MatchOptionMenu::kLevelButton);   // hard
    Press(3, MatchOptionMenu::kReplayButton);  // no replays
    Press(3, 1);                               // start
    Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Loading");
    // One press each took the length from 3 to 5, the level to 2 and the replays to 0. Ball, court
    // and players were not touched, yet their keys must be written too.
    const std::pair<const char*, int> expected[] = {
        {"Team1Num", 0},        {"Team2Num", 1},     {"CupGameEnable", 0},
        {"MatchTime", 5},       {"BallNum", 0},      {"CourtNum", 0},
        {"MatchDifficulty", 2}, {"MatchPlayers", 1}, {"ReplayEnable", 0}};
    for (const auto& [key, value] : expected) {
        // Checked before the lookup below, because operator[] on a map adds a missing key instead
        // of reporting it.
        ASSERT_TRUE(onDisk.count(key))
            << key << " was not on disk when the loading scene was built";
        EXPECT_EQ(std::get<int>(onDisk[key]), value) << key;
    }
    // The store is closed first, so that the file is no longer in use when it is removed.
    PlayerPrefs::Close();
    std::filesystem::remove(path);
}

}  // namespace
