// A team's set-piece placement, closest player and hand-over of human control.
#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/InputControl.h"
#include "Gameplay/Player.h"
#include "MatchFixture.h"

namespace {
/// Two teams of hand-made players (the players' own behaviour switched off), set up as the match
/// would: team 1 defends +x and is human, team 2 defends -x.
class TeamControlTest : public MatchTest {
protected:
    // The teams are filled after the match is built, since Fill writes into the running
    // controller's teams and player list. From then on no frames run: the tests place players by
    // hand, call the team's or the controller's methods directly and read positions, jobs and
    // control types.
    void SetUp() override {
        MatchTest::SetUp();
        BuildBareMatch(GameStates::ReadyToStart);
        Fill(game->Team1, 1);
        Fill(game->Team2, -1);
    }
    // dir is the side of the team's own goal: 1 for +x, -1 for -x. Index 0 is the keeper, 1 the
    // attacker and 2 the defender, in the tables as well as in the team's arrays.
    void Fill(TeamControl* team, int dir) {
        team->GoalCenter = {32.0f * float(dir), 0, 0};
        team->AttackDirection = {-float(dir), 0, 0};
        team->KeeperCenterPos = {28.0f * float(dir), 0, 0};
        // Multiplying by the attack direction mirrors one table for both teams. The attacker's
        // defending spot (-14a, 0, 4a) becomes (14, 0, -4) for team 1 and (-14, 0, 4) for team 2.
        const float a = team->AttackDirection.x;
        const Vector3 attack[3] = {{-18 * a, 0, 0}, {-8 * a, 0, 5 * a}, {-8 * a, 0, -5 * a}};
        const Vector3 defend[3] = {{-22 * a, 0, 0}, {-14 * a, 0, 4 * a}, {-13 * a, 0, -5 * a}};
        for (int i = 0; i < 3; ++i) {
            std::string name = "P";  // built in steps: g++ 12 warns wrongly on one expression
            name += std::to_string(dir);
            name += std::to_string(i);
            GameObject* go = GameObject::Create(name);
            auto* p = go->AddComponent<Player>();
            p->ControlType =
                ControlTypes::None;  // keeps the player's own per-frame work out of these checks
            p->AIControl = std::make_unique<AIPlayerControl>(p);
            p->PlayerTeam = team;
            p->PlayerNumber = i;
            p->PlayerRole = PlayerRoles(i);
            p->AttackPosition = attack[i];
            p->DefendPosition = defend[i];
            team->Players[i] = go;
            team->PlayersClass[i] = p;
            // Team 1 takes slots 0-2 and team 2 slots 3-5.
            game->AllPlayers[(dir == 1 ? 0 : 3) + i] = go;
        }
        if (!team->inputControl) team->inputControl = std::make_unique<InputControl>();
    }
    Player* P(TeamControl* t, int i) { return t->PlayersClass[i]; }
    Vector3 Pos(TeamControl* t, int i) { return t->PlayersClass[i]->transform->position(); }
};

TEST_F(TeamControlTest, KickOffPlacement) {
    // Places both teams and the ball. The side with the ball gets kick-off spots and a 2 s wait,
    // the other side its defending spots.
    game->SetupMatchStart();  // team 1 (OwnerTeam) kicks off
    TeamControl* t1 = game->Team1;
    TeamControl* t2 = game->Team2;
    EXPECT_EQ(Pos(t1, 0), Vector3(28, 0, 0));
    EXPECT_EQ(Pos(t1, 2), Vector3(0, 0.2f, 1));  // the defender, 1 m beside the ball on +z
    // The attacker waits in its own half, since team 1 attacks toward -x.
    EXPECT_EQ(Pos(t1, 1), Vector3(2, 0, -4));
    EXPECT_LT(Vec::Distance(P(t1, 2)->transform->forward(), Vector3(0, 0, -1)),
              1e-5f);  // facing the ball
    // The defender takes the kick, so it owns the ball and gets the human control; its team mate
    // stays with the AI.
    EXPECT_TRUE(P(t1, 2)->OwnBall);
    EXPECT_EQ(game->BallClass->OwnerPlayer, P(t1, 2));
    EXPECT_EQ(P(t1, 2)->AIControl->Job, Jobs::WaitToFreeKick);
    EXPECT_EQ(P(t1, 2)->AIControl->JobDelay, 2.0f);
    EXPECT_EQ(P(t1, 2)->ControlType, ControlTypes::Player);
    EXPECT_EQ(P(t1, 1)->ControlType, ControlTypes::AI);
    EXPECT_EQ(P(t1, 0)->AIControl->Job, Jobs::GoalKeep);
    EXPECT_EQ(P(t1, 1)->AIControl->Job, Jobs::WaitForBall);
    EXPECT_EQ(P(t1, 1)->AIControl->JobDelay, 2.0f);

    // The defending side stands exactly where its DefendPosition entries say.
    EXPECT_EQ(Pos(t2, 0), Vector3(-28, 0, 0));
    EXPECT_EQ(Pos(t2, 1), Vector3(-14, 0, 4));
    EXPECT_EQ(Pos(t2, 2), Vector3(-13, 0, -5));
    EXPECT_EQ(P(t2, 2)->AIControl->Job, Jobs::WaitForBall);
    EXPECT_FALSE(P(t2, 2)->OwnBall);
    EXPECT_TRUE(t1->Attack);
    EXPECT_FALSE(t2->Attack);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(P(t2, i)->PlayerState, PlayerStates::Idle);
}

TEST_F(TeamControlTest, GoalKickPlacement) {
    TeamControl* t2 = game->Team2;
    game->OwnerTeam = t2;
    // The ball goes first, to (-26, 0.2, 0), because the keeper is placed relative to it: 1 m
    // further back gives x = -27. The reset also clears the players' jobs, so running it after the
    // placement would wipe the new ones.
    game->ResetBall(t2->KeeperCenterPos + 2.0f * t2->AttackDirection + Vector3(0, 0.2f, 0));
    t2->SetupForGoalKick(true);
    game->Team1->SetupForGoalKick(false);
    EXPECT_EQ(Pos(t2, 0), Vector3(-27, 0.2f, 0));  // 1 m behind the ball, toward its own goal
    EXPECT_TRUE(P(t2, 0)->OwnBall);
    EXPECT_EQ(P(t2, 0)->AIControl->Job, Jobs::WaitToFreeKick);
    EXPECT_EQ(Pos(t2, 1), Vector3(-8, 0, 5));
    EXPECT_EQ(Pos(t2, 2), Vector3(-8, 0, -5));
    EXPECT_EQ(P(t2, 1)->AIControl->Job, Jobs::WaitForBall);
    // No wait here, unlike the 2 s at a kick-off.
    EXPECT_EQ(P(t2, 1)->AIControl->JobDelay, 0.0f);
    // The defending keeper keeps the job None the ball reset gave it.
    EXPECT_EQ(P(game->Team1, 0)->AIControl->Job, Jobs::None);
    EXPECT_EQ(Pos(game->Team1, 1), Vector3(14, 0, -4));
    EXPECT_EQ(Pos(game->Team1, 2), Vector3(13, 0, 5));
}

TEST_F(TeamControlTest, ClosestPlayerIsNeverTheKeeperAndTiesGoToTheAttacker) {
    TeamControl* t = game->Team1;
    struct Case {
        Vector3 land;
        int expected;
    };
    // The keeper stands nearest to the landing point in the first cases and must still be passed
    // over.
    P(t, 0)->transform->SetPosition({0, 0, 0});
    P(t, 1)->transform->SetPosition({5, 0, 0});
    P(t, 2)->transform->SetPosition({-5, 0, 0});
    // With the others at x = 5 and x = -5, a landing at 0.1 is 4.9 m against 5.1 m. Landings at x
    // = 0 are ties, also 9 m to the side, and go to player 1.
    for (Case c :
         {Case{{0, 0, 0}, 1}, Case{{0.1f, 0, 0}, 1}, Case{{-0.1f, 0, 0}, 2}, Case{{0, 0, 9}, 1}}) {
        // Distance is measured to where the ball will land, not to where it is now.
        game->BallClass->LandPosition = c.land;
        t->Update();
        ASSERT_NE(t->ClosestPlayerToBall, nullptr);
        EXPECT_EQ(t->ClosestPlayerToBall->PlayerNumber, c.expected) << c.land.x << " " << c.land.z;
    }
    game->BallClass->LandPosition = {2000, 0, 0};  // nobody within the 1000 m bound
    t->Update();
    // Null is a regular result, so users of ClosestPlayerToBall have to check for it.
    EXPECT_EQ(t->ClosestPlayerToBall, nullptr);
}

TEST_F(TeamControlTest, FreeBallHandsHumanControlToTheClosestPlayerEvenWhileDefending) {
    TeamControl* t = game->Team1;
    t->Attack = false;
    t->SetControlForPlayer(P(t, 1));
    P(t, 1)->transform->SetPosition({10, 0, 0});
    P(t, 2)->transform->SetPosition({2, 0, 0});
    // Without an owner the ball is free, and Update hands control to the nearer player: 2 m away
    // against 10 m. The Attack flag, false here, does not prevent that.
    game->BallClass->OwnerPlayer = nullptr;
    game->BallClass->LandPosition = {0, 0, 0};
    t->Update();
    EXPECT_EQ(P(t, 2)->ControlType, ControlTypes::Player);
    EXPECT_EQ(P(t, 1)->ControlType, ControlTypes::AI);
}

TEST_F(TeamControlTest, SwitchButtonWorksOnlyWhileDefending) {
    TeamControl* t = game->Team1;
    ASSERT_EQ(t->InputType, ControlInputTypes::Keyboard);
    // An owner is needed, or the hand-over for a free ball would move control without the button.
    game->BallClass->OwnerPlayer = P(game->Team2, 1);  // an opponent has the ball
    struct Case {
        bool attacking;
        int from, to;
    };
    // While defending, the button swaps players 1 and 2, and from the keeper it goes to player 1.
    // While attacking, it changes nothing.
    for (Case c : {Case{false, 1, 2}, Case{false, 2, 1}, Case{false, 0, 1}, Case{true, 1, 1}}) {
        t->Attack = c.attacking;
        t->SetControlForPlayer(P(t, c.from));
        Input::QueueKey(KeyCode::X, true);  // button 1 on the keyboard
        // No engine frame runs, so the test itself turns the queued key into input state before
        // Update reads it.
        Input::BeginFrame();
        t->Update();
        // Releasing the key in an input frame of its own makes the next case see a new press.
        Input::QueueKey(KeyCode::X, false);
        Input::BeginFrame();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(P(t, i)->ControlType, i == c.to ? ControlTypes::Player : ControlTypes::AI)
                << c.attacking << " " << c.from << " -> player " << i;
    }
}

TEST_F(TeamControlTest, AttackingTeamGivesControlToItsBallOwner) {
    TeamControl* t = game->Team1;
    t->SetControlForPlayer(P(t, 1));
    game->GiveBallToPlayer(P(t, 2));
    // Giving the ball also sets both Attack flags and the owner team. Control is read after
    // Update, which follows the ball's owner while attacking.
    EXPECT_TRUE(t->Attack);
    EXPECT_FALSE(game->Team2->Attack);
    EXPECT_EQ(game->OwnerTeam, t);
    t->Update();
    EXPECT_EQ(P(t, 2)->ControlType, ControlTypes::Player);
}

TEST_F(TeamControlTest, ClosestOutfieldPlayerGetsControlOnATieTheDefender) {
    TeamControl* t = game->Team2;
    game->GameBall->transform->SetPosition({0, 0.2f, 0});
    struct Case {
        Vector3 attacker, defender;
        int expected;
    };
    // Here the ball's present position counts, and an exact tie at 3 m goes to player 2, the
    // reverse of ClosestPlayerToBall. A lead of 0.1 m is enough for player 1.
    for (Case c : {Case{{3, 0.2f, 0}, {-3, 0.2f, 0}, 2}, Case{{2.9f, 0.2f, 0}, {-3, 0.2f, 0}, 1},
                   Case{{9, 0.2f, 0}, {1, 0.2f, 0}, 2}}) {
        P(t, 1)->transform->SetPosition(c.attacker);
        P(t, 2)->transform->SetPosition(c.defender);
        t->SetControlForClosestPlayer();
        // The computer team's control type is AI, so the hand-over shows nowhere but here:
        t->ControlType = ControlTypes::Player;
        t->SetControlForClosestPlayer();
        EXPECT_EQ(P(t, c.expected)->ControlType, ControlTypes::Player);
        // 3 minus the expected number is the other outfield player: 1 for 2 and 2 for 1.
        EXPECT_EQ(P(t, 3 - c.expected)->ControlType, ControlTypes::AI);
        t->ControlType = ControlTypes::AI;
    }
}

TEST_F(TeamControlTest, CelebrationAndDejectionIdleEveryPlayer) {
    game->Team1->SetGoalCelebrate();
    game->Team2->SetPlayersSad();
    // Includes the keepers: all six stop their AI job while the animation state is set.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(P(game->Team1, i)->PlayerState, PlayerStates::Celebrate);
        EXPECT_EQ(P(game->Team2, i)->PlayerState, PlayerStates::Sad);
        EXPECT_EQ(P(game->Team1, i)->AIControl->Job, Jobs::Idle);
        EXPECT_EQ(P(game->Team2, i)->AIControl->Job, Jobs::Idle);
    }
}

TEST_F(TeamControlTest, ReleasingTheBallClearsOwnershipButKeepsItsFlight) {
    game->GiveBallToPlayer(P(game->Team1, 1));
    // Set after the hand-over, so it is the release alone that could change it.
    body->velocity = {4, 2, 0};
    game->ReleaseBall();
    EXPECT_EQ(game->BallClass->Owner, nullptr);
    EXPECT_FALSE(P(game->Team1, 1)->OwnBall);
    EXPECT_FALSE(game->Team1->Attack);
    // With a free ball neither team is attacking.
    EXPECT_FALSE(game->Team2->Attack);
    EXPECT_EQ(P(game->Team1, 1)->AIControl->Job, Jobs::None);
    // The release leaves the velocity alone, so a kick can set it in either order. PlaceBall
    // writes its own velocity for the same reason.
    EXPECT_EQ(body->velocity, Vector3(4, 2, 0));
    // The last owner stays on record after Owner is cleared.
    EXPECT_EQ(game->BallClass->LastPlayer, P(game->Team1, 1)->gameObject);
}
}  // namespace
