// Every coin source and sink the game has, against the balance: what each pays at once, and
// what the balance holds once its floating coin label (if any) has expired and paid again.
#include <gtest/gtest.h>

#include <functional>

#include "Common/StoreBuilder.h"
#include "GUI/ButtonNew.h"
#include "GUI/MatchEndMenu.h"
#include "GUI/StoreControl.h"
#include "GUI/StoreMenu.h"
#include "Gameplay/MatchGUI.h"
#include "PlayersFixture.h"
#include "core/Application.h"

namespace {
using C = PlayerCommandes;
using S = PlayerStates;

// Runs each coin event against a freshly built match and store, then compares the balance one
// frame later and again after the labels have had time to expire. BuildAll makes the scene and
// refills the pointers (game, ball, all, shop) that the table's closures use, so a closure may run
// only after it. The balance is taken from PlayerPrefs while the scene is built, so the starting
// amount must be stored before that call.
class CoinTableTest : public PlayersTest {
protected:
    /// The match with its players and its menus, and the store beside them.
    void BuildAll() {
        PlayerPrefs::SetInt("Team1Num", 0);
        PlayerPrefs::SetInt("Team2Num", 1);
        PlayerPrefs::SetInt("MatchTime", 10);
        LoadScene("CoinMatch", [this] {
            MatchParts parts;
            parts.start = GameStates::Play;
            parts.scenery = parts.hud = parts.sound = false;
            parts.balls = 1;
            parts.extra = [this] { shop = BuildStoreMenu(); };
            ::BuildMatch(parts);
        });
        Frames(1);
        // These pointers belong to the scene just loaded. They are read again for each row, as the
        // previous row's match has been replaced.
        game = GameControl::GeneralGameControl;
        ball = game->BallClass;
        for (int i = 0; i < 6; ++i) all[i] = game->AllPlayers[size_t(i)]->GetComponent<Player>();
        Isolate();
    }
    // Reads the balance in memory, not the saved one; the last check of each row compares the two.
    int Coins() const { return GeneralWorldControl::GeneralWorld->PlayerAllCoin; }
    // The menu is found by its position in the list, and the cast gives null if entry 2 is another
    // type of menu.
    MatchEndMenu* EndMenu() const {
        return dynamic_cast<MatchEndMenu*>(MatchGUI::GeneralMatchGUI->Menus.at(2));
    }
    // Sets the result first, then leaves 0.001 s on the clock, less than one frame, so the match
    // ends in the next frame with these scores. The ball goes to the centre, far from both goal
    // lines at x = -32 and x = 32, so no goal changes the result.
    void EndMatch(bool cup, int score1, int score2) {
        game->IsCupGame = cup;
        game->Team1->Score = score1;
        game->Team2->Score = score2;
        game->MatchTime = 0.001f;
        PlaceBall({0, 0.22f, 0});
    }

    StoreMenu* shop = nullptr;
};

TEST_F(CoinTableTest, EverySourceAndSinkAgainstTheBalance) {
    // Both changes count from the starting balance, so settled includes atOnce: 5 and 10 mean 5
    // now and another 5 from the label.
    struct Row {
        const char* event;
        int start;    // balance before
        int atOnce;   // change in the frame of the event
        int settled;  // change once every coin label has expired
        std::function<void()> act;
    };
    // Equal numbers mean that no label pays later. In the cup row 150 is the 50 of a plain win
    // plus 100 for the cup, and the labels double it to 300.
    const Row rows[] = {
        {"a human dribble move", 0, 5, 10,
         [this] {
             Player* p = P(1, 1);
             GiveBall(p);
             p->PlayerState = S::Run;
             p->SprintPower = 1.0f;
             p->ControlType = ControlTypes::Player;
             p->PlayerTeam->InputType = ControlInputTypes::None;
             p->Raise(C::Move);
             p->Raise(C::Dribble);
         }},
        {"a computer dribble move", 0, 0, 0,
         [this] {
             // The same state and commands as in the human row, but on team 2 and without
             // switching the player to human control.
             Player* p = P(2, 1);
             GiveBall(p);
             p->PlayerState = S::Run;
             p->SprintPower = 1.0f;
             p->Raise(C::Move);
             p->Raise(C::Dribble);
         }},
        {"a human tackle that wins the ball", 0, 5, 10,
         [this] {
             Player* owner = P(2, 1);
             Player* tackler = P(1, 1);
             tackler->ControlType = ControlTypes::Player;
             for (Player* q : all) q->LoseBallTime = -100.0f;
             Place(owner, {0, 0, 5}, Vec::right);
             GiveBall(owner);
             owner->PlayerState = S::Run;
             // Subtracting the bone's local position brings the tackler's BallBone, not its
             // origin, to the ball, offset by 0.3 along x.
             Place(tackler,
                   ball->transform->position() - tackler->BallBone->localPosition() +
                       Vector3(-0.3f, 0, 0),
                   Vec::forward);
             tackler->StartState(S::Tackle);
             // Set after StartState, so entering the state cannot replace the value.
             tackler->TackleEnergy = 2.0f;
         }},
        {"a human shot", 0, 5, 10,
         [this] {
             Player* p = P(1, 1);
             Place(p, {0, 0, 5}, Vec::left);
             GiveBall(p);
             p->ControlType = ControlTypes::Player;
             p->ShotTarget = Vector3(-32, 1, 2);
             p->ShotPower = 1.0f;
             p->KickBall(2);
         }},
        {"a goal by the human team", 0, 20, 40,
         [this] {
             game->Team1->ControlType = ControlTypes::Player;  // the human side again
             Place(P(2, 0), {-20, 0, 15});  // the keeper away, or it would catch the ball
             // Team 2 defends the goal at x = -32, so a ball at -33 is already over the line.
             PlaceBall({-33, 0.5f, 0});
         }},
        {"a goal by the computer team", 0, 0, 0,
         [this] {
             game->Team1->ControlType = ControlTypes::Player;
             Place(P(1, 0), {20, 0, 15});
             PlaceBall({33, 0.5f, 0});
         }},
        {"a quick match won", 0, 50, 100, [this] { EndMatch(false, 1, 0); }},
        {"a quick match lost", 0, 0, 0, [this] { EndMatch(false, 0, 1); }},
        {"a cup match won: the win and the cup win", 0, 150, 300, [this] { EndMatch(true, 2, 1); }},
        {"the cup final won, on the result screen", 0, 400, 800,
         [this] {
             PlayerPrefs::SetInt("CupLevel", 3);
             game->IsCupGame = true;
             game->Team1->Score = 1;
             // Opens the screen directly instead of running the clock out, so the row measures
             // what showing it pays.
             EndMenu()->Show();
         }},
        {"the result screen's drawn bonus", 0, 37, 37,
         [this] {
             EndMenu()->x = 37;
             EndMenu()->SeenVideo();
         }},
        {"the store's free coins off Android", 0, 15, 15,
         [this] { shop->ButtonAt(10)->Clicked = true; }},
        {"buying ball 1 for 2000", 2500, -2000, -2000,
         [this] {
             shop->Show();
             shop->ItemNum = 1;
             shop->BuyItem();
         }},
        {"a buy the balance cannot pay", 1999, 0, 0,
         [this] {
             shop->Show();
             // 1999 is one coin short of the price in the row above, so the purchase must leave
             // the balance whole.
             shop->ItemNum = 1;
             shop->BuyItem();
         }},
        {"the gift", 0, 0, 0,
         [this] {
             shop->ButtonAt(11)->Text = std::string(1, '0');  // the last press of the series
             shop->videoclick = true;
             shop->SeenVideo();
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.event);
        // Clears what the previous row saved, such as the cup level or a bought ball, before the
        // new balance is stored.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("PlayerAllCoin", r.start);
        BuildAll();
        ASSERT_EQ(Coins(), r.start);
        shop->Show();  // visible, so that its per-frame update reads a pressed button
        r.act();
        Frames(1);
        EXPECT_EQ(Coins(), r.start + r.atOnce) << "at once";
        // 90 frames are 1.5 s at 60 frames a second, long enough for the labels to expire and pay.
        Frames(90);
        EXPECT_EQ(Coins(), r.start + r.settled) << "settled";
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), Coins()) << "every change is saved";
    }
}

}  // namespace
