// The cup's set-up screens pressed the way a player presses them: a new cup from the entry to
// the bracket, the refusals of the set-up, the team count, the continue button and free coins.
#include <algorithm>

#include "Cup/CupScreens.h"
#include "CupFixture.h"
#include "core/Log.h"

namespace {
// Walks the cup's set-up screens with clicks and keys and checks what each leaves on screen and in
// PlayerPrefs. The path goes from the entry through the team count, the player's team and the
// rivals to the bracket, and each screen reads what the one before it stored. Press waits until a
// button has fired and rests again, so a step can rely on the screen change before it. Every Build
// replaces the screen pointers while the stored keys stay.
class CupMenusCupTest : public CupTest {};
}  // namespace

namespace {

TEST_F(CupMenusCupTest, ANewEightTeamCupByClicksFromTheEntryToTheBracket) {
    // Capturing starts before Build, so that warnings from loading pictures and the layout are
    // caught too.
    LogCapture log;
    Build();
    EXPECT_EQ(log.all.find("Textures/"), std::string::npos) << "every picture loads: " << log.all;
    EXPECT_EQ(log.all.find("menus_cup"), std::string::npos) << "the layout reads cleanly";
    ASSERT_EQ(graph->Buttons.size(), 3u);
    ASSERT_EQ(graph->FlagButtons.size(), 15u);
    ASSERT_EQ(teams->TeamButtons.size(), 10u);
    ASSERT_EQ(player->TeamButtons.size(), 10u);

    load->Show();
    EXPECT_TRUE(load->ButtonAt(2)->InActive) << "a fresh installation has no cup to continue";
    // The false argument expects the button not to fire within the waiting time.
    Press(*load->ButtonAt(2), false);
    EXPECT_TRUE(Visible(load));
    Press(*load->ButtonAt(1));
    ASSERT_TRUE(Visible(settings));
    EXPECT_FALSE(Visible(load));

    EXPECT_EQ(settings->ButtonAt(1)->Image, settings->TeamNumTexts[0]) << "4 teams first";
    Press(*settings->ButtonAt(1));
    // This is an index into the choices and not a number of teams: 0 is 4 teams and 1 is 8.
    EXPECT_EQ(settings->SelectedTeamNum, 1);
    EXPECT_EQ(settings->ButtonAt(1)->Image, settings->TeamNumTexts[1]);
    Press(*settings->ButtonAt(3));
    EXPECT_EQ(PlayerPrefs::GetInt("CupTeamNum"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("CupEnable"), 1);
    EXPECT_TRUE(world->CupEnable) << "the scene's copy agrees, so a coin save keeps the unlock";
    ASSERT_TRUE(Visible(player));

    Press(*player->ButtonAt(1));  // no team chosen: nothing
    EXPECT_TRUE(Visible(player));
    EXPECT_FALSE(PlayerPrefs::HasKey("CupPlayerTeam"));
    Press(*player->TeamButtons[2]);
    // Only one team can be the player's, so choosing 6 must also put team 2 back to the unselected
    // look.
    Press(*player->TeamButtons[6]);
    EXPECT_EQ(player->PlayerTeam, 6);
    EXPECT_EQ(player->TeamButtons[6]->Backs[0], player->SelectBack);
    EXPECT_EQ(player->TeamButtons[2]->Backs[0], player->DeselectBack);
    EXPECT_EQ(player->TeamButtons[2]->Image, CupScreens::LogoOf(2));
    Press(*player->ButtonAt(1));
    EXPECT_EQ(PlayerPrefs::GetInt("CupPlayerTeam"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("CupTeam0"), 6);
    ASSERT_TRUE(Visible(teams));

    EXPECT_EQ(teams->CounterText(), "1 / 8");
    EXPECT_EQ(teams->TeamButtons[6]->Backs[0], teams->PlayerSelectBack);
    Press(*teams->TeamButtons[6]);  // the player's own team ignores clicks
    EXPECT_EQ(teams->SelectedTeams, std::vector<int>({6}));
    EXPECT_EQ(teams->TeamButtons[6]->Backs[0], teams->PlayerSelectBack);
    // Six rivals and the player's own team make 7, as the counter includes the player.
    for (int t : {9, 0, 1, 2, 3, 4}) Press(*teams->TeamButtons[size_t(t)]);
    EXPECT_EQ(teams->CounterText(), "7 / 8");
    Press(*teams->ButtonAt(1));  // one short: nothing
    EXPECT_TRUE(Visible(teams));
    EXPECT_FALSE(PlayerPrefs::HasKey("HaveCup"));
    Press(*teams->TeamButtons[0]);  // chosen again: removed
    EXPECT_EQ(teams->TeamButtons[0]->Backs[0], teams->DeselectBack);
    for (int t : {7, 5}) Press(*teams->TeamButtons[size_t(t)]);
    // Removing 0 closes the gap and later choices go to the end, so 7 and 5 follow 4. This order
    // becomes the participant numbers of the cup, with 6 as participant 0 and 9 as participant 1.
    EXPECT_EQ(teams->SelectedTeams, std::vector<int>({6, 9, 1, 2, 3, 4, 7, 5}));
    Press(*teams->ButtonAt(1));
    ASSERT_TRUE(Visible(graph));
    EXPECT_FALSE(Visible(teams));
    EXPECT_EQ(PlayerPrefs::GetInt("HaveCup"), 1);
    EXPECT_EQ(graph->Teams, std::vector<int>({6, 9, 1, 2, 3, 4, 7, 5}));
    EXPECT_EQ(graph->CupLevel, 1);
    for (int slot = 0; slot < 8; ++slot) {
        // The draw is random, so the expected logo is looked up through the graph: a slot holding
        // participant 1 must show team 9.
        const int k = CupGraphMenu::GraphAt(1, slot);
        EXPECT_EQ(graph->FlagButtons[size_t(slot)]->Image,
                  CupScreens::LogoOf(graph->Teams[size_t(k)]));
        EXPECT_EQ(graph->FlagButtons[size_t(slot)]->Backs[0],
                  k == 0 ? graph->PlayerTeamBack : graph->TeamBack);
    }
    for (int slot = 8; slot < 15; ++slot)
        EXPECT_EQ(graph->FlagButtons[size_t(slot)]->Image, nullptr);

    // Back on the entry, continuing is possible from now on, also after a reload.
    Press(*graph->ButtonAt(0));
    EXPECT_TRUE(Visible(mainMenu));
    // The scene is built anew over the same store, so the continue button can only know of the cup
    // from the stored keys.
    Build();
    load->Show();
    EXPECT_FALSE(load->ButtonAt(2)->InActive);
    Press(*load->ButtonAt(2));
    EXPECT_TRUE(Visible(graph));
}

TEST_F(CupMenusCupTest, AFourTeamCupTakesNoFourthRival) {
    Build();
    // The keys the earlier screens would have stored are written directly, which lets the test
    // start on the rivals.
    PlayerPrefs::SetInt("CupTeamNum", 4);
    PlayerPrefs::SetInt("CupPlayerTeam", 0);
    teams->Show();
    Frames(1);
    EXPECT_EQ(teams->CounterText(), "1 / 4");
    // The player's team and rivals 1, 2 and 3 fill the four places, so the click on 4 is ignored.
    for (int t : {1, 2, 3, 4}) Press(*teams->TeamButtons[size_t(t)]);
    EXPECT_EQ(teams->SelectedTeams, std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(teams->TeamButtons[4]->Backs[0], teams->DeselectBack);
    // Taking 2 out frees a place, and 4 then joins at the end.
    Press(*teams->TeamButtons[2]);
    Press(*teams->TeamButtons[4]);
    EXPECT_EQ(teams->SelectedTeams, std::vector<int>({0, 1, 3, 4}));
    // Back and forward again: the choice of rivals starts over from the stored player's team.
    Press(*teams->ButtonAt(0));
    ASSERT_TRUE(Visible(player));
    // Sets the choice directly, so the confirming press below has a team to store.
    player->PlayerTeam = 0;
    Press(*player->ButtonAt(1));
    ASSERT_TRUE(Visible(teams));
    EXPECT_EQ(teams->SelectedTeams, std::vector<int>({0}));
    for (int t : {1, 3, 4}) EXPECT_EQ(teams->TeamButtons[size_t(t)]->Backs[0], teams->DeselectBack);
}

TEST_F(CupMenusCupTest, KeysAndThePadWalkTheSetUpWithoutAMouse) {
    Build();
    load->Show();
    Frames(1);
    EXPECT_EQ(load->Focus, 1) << "new cup is focused first";
    Tap(KeyCode::Return);
    FramesUntil([&] { return Visible(settings); }, 30);
    ASSERT_TRUE(Visible(settings));
    Frames(1);
    // Button 3 is the one that confirms the team count, so Return alone could carry on from here.
    EXPECT_EQ(settings->Focus, 3);
    Tap(KeyCode::Escape);  // the back button
    FramesUntil([&] { return Visible(load); }, 30);
    EXPECT_TRUE(Visible(load));
}

TEST_F(CupMenusCupTest, EveryCupScreenPaysFifteenFreeCoinsWithoutADailyLimit) {
    // Both balances must be stored before Build, since the world object takes its own copies from
    // the store.
    PlayerPrefs::SetInt("PlayerAllCoin", 100);
    PlayerPrefs::SetInt("VideoCountSeen", 7);
    Build();
    struct Screen {
        Menu* menu;
        int button;
    };
    // The list is made after Build because it copies the screen pointers. The coin button is
    // number 3 on the entry and number 2 on the other screens.
    const Screen screens[] = {{load, 3}, {settings, 2}, {player, 2}, {teams, 2}, {graph, 2}};
    int coins = 100;
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.menu->ClassName());
        s.menu->Show();
        Frames(1);
        for (int i = 0; i < 2; ++i) {
            Press(*s.menu->ButtonAt(s.button));
            // Two presses on each of five screens add 150 in all, so the balance climbs from 100
            // to 250.
            coins += 15;
            EXPECT_EQ(world->PlayerAllCoin, coins);
            EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), coins) << "saved at once";
        }
        s.menu->Disable();
    }
    EXPECT_EQ(world->VideoCountSeen, 7) << "no daily counter";
    // Near the ceiling the balance stops there.
    world->PlayerAllCoin = GeneralWorldControl::CoinCeiling - 5;
    graph->Show();
    Frames(1);
    Press(*graph->ButtonAt(2));
    EXPECT_EQ(world->PlayerAllCoin, GeneralWorldControl::CoinCeiling);
    // On Android without a network the button animates and pays nothing.
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetOffline(true);
    Input::SetMouseAsTouch(true);  // the mouse acts as one finger
    const int before = world->PlayerAllCoin = 50;
    ButtonNew& b = *graph->ButtonAt(2);
    // Uses Click instead of Press so that the firing can be checked here, with further frames left
    // for any payment to show.
    Click(b);
    EXPECT_LE(FramesUntil([&] { return b.Clicked; }, 30), 30) << "the press still fires";
    Frames(20);
    EXPECT_EQ(world->PlayerAllCoin, before);
}

}  // namespace
