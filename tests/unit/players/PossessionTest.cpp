// Ball possession: pick-ups by zone, the goalkeeper's hands, the 4 m rule, tackle starts and
// steals, and the catch delay after losing the ball.
#include <gtest/gtest.h>

#include "PlayersFixture.h"

namespace {
using S = PlayerStates;

class PossessionTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        BuildMatch();
        Isolate();
        for (Player* q : all)
            q->LoseBallTime = -100.0f;  // nobody is still held back by a lost ball
    }
    /// The ball at rest `ahead` metres in front of `q` (on the grass) or at `height`.
    void BallBefore(Player* q, float ahead, float height = 0.22f) {
        PlaceBall(q->transform->position() + q->transform->forward() * ahead +
                  Vector3(0, height, 0));
    }
    int Coins() const { return GeneralWorldControl::GeneralWorld->PlayerAllCoin; }
};

TEST_F(PossessionTest, FieldPlayerPicksUpAtItsFeetAndDribbles) {
    game->Team1->ControlType = ControlTypes::Player;
    Player* picker = P(1, 2);
    Place(picker, {5, 0, 5}, Vec::left);
    BallBefore(picker, 0.8f);
    Frames(1);
    EXPECT_TRUE(picker->OwnBall);
    EXPECT_EQ(ball->OwnerPlayer, picker);
    EXPECT_TRUE(ball->AttachEnable);
    EXPECT_TRUE(ball->AttachByPhysics);
    // The picker's team gives it the control; every job restarts with a short wait.
    EXPECT_EQ(picker->ControlType, ControlTypes::Player);
    for (Player* q : all) {
        if (q->ControlType == ControlTypes::AI) {
            EXPECT_EQ(q->AIControl->Job, Jobs::WaitForPass) << q->PlayerName;
        }
    }
}

TEST_F(PossessionTest, KeeperTakesTheBallInHandsOnlyNearItsGoal) {
    Player* keeper = P(2, 0);  // goal centre at x = -32
    Place(keeper, {-28, 0, 0}, Vec::right);
    BallBefore(keeper, 0.6f);
    Frames(1);
    EXPECT_TRUE(keeper->OwnBall);
    EXPECT_EQ(keeper->PlayerState, S::BallInHand);
    EXPECT_TRUE(ball->AttachEnable);
    EXPECT_FALSE(ball->AttachByPhysics);
    EXPECT_TRUE(ball->body()->isKinematic);

    // 12 m out in Idle: owned, but neither held nor carried.
    game->ReleaseBall();
    keeper->LoseBallTime = -100.0f;
    Place(keeper, {-20, 0, 0}, Vec::right);
    keeper->PlayerState = S::Idle;
    BallBefore(keeper, 0.6f);
    Frames(1);
    EXPECT_TRUE(keeper->OwnBall);
    EXPECT_EQ(keeper->PlayerState, S::Idle);
    EXPECT_FALSE(ball->AttachEnable);
}

TEST_F(PossessionTest, KeeperCarryingTheBallOutOfItsBoxPutsItDown) {
    Player* keeper = P(2, 0);
    Place(keeper, {-20, 0, 0}, Vec::right);
    GiveBall(keeper);
    keeper->PlayerState = S::BallInHand;
    Frames(1);
    EXPECT_EQ(keeper->PlayerState, S::Idle);
    EXPECT_TRUE(ball->AttachByPhysics);
}

TEST_F(PossessionTest, HeadHeightBallIsAHeaderOnlyWithThePassCommand) {
    Player* q = P(2, 1);
    Place(q, {0, 0, 5}, Vec::right);
    BallBefore(q, 1.4f, 2.5f);
    q->Raise(PlayerCommandes::Pass);
    Frames(1);
    EXPECT_TRUE(q->OwnBall);
    EXPECT_EQ(q->PlayerState, S::Header);
    EXPECT_FALSE(ball->AttachByPhysics);

    // Without the command the ball is owned unattached; once it drops 4 m away it is released.
    Frames(40);
    game->ReleaseBall();
    q->LoseBallTime = -100.0f;
    q->PlayerState = S::Idle;
    BallBefore(q, 1.4f, 2.5f);
    Frames(1);
    EXPECT_TRUE(q->OwnBall);
    EXPECT_EQ(q->PlayerState, S::Idle);
    EXPECT_FALSE(ball->AttachEnable);
    game->GameBall->transform->SetPosition(q->transform->position() + Vector3(4, 0.22f, 0));
    Frames(1);
    EXPECT_FALSE(q->OwnBall);
    EXPECT_EQ(ball->OwnerPlayer, nullptr);
}

TEST_F(PossessionTest, NoPickUpWithinTheCatchDelayAfterLosingTheBall) {
    Player* q = P(2, 1);
    Place(q, {0, 0, 5}, Vec::right);
    q->LoseBallTime = Time::time;
    BallBefore(q, 0.6f);
    Frames(119);  // 1.98 s
    EXPECT_FALSE(q->OwnBall);
    FramesUntil([&] { return q->OwnBall; }, 5);
    EXPECT_TRUE(q->OwnBall);
    EXPECT_GT(Time::time, q->CatchBallDelay);
}

TEST_F(PossessionTest, TackleTurnsTowardTheBallOnlyWhenItIsNear) {
    Player* q = P(2, 2);
    for (float ahead : {5.0f, 3.0f}) {
        Place(q, {0, 0, -5}, Vec::forward);
        q->PlayerState = S::Idle;
        q->TackleEnergy = 0.0f;
        PlaceBall({ahead + 0.45f, 0.22f, -5}, Vector3(0, 0, 10));  // to the side, rolling
        q->Raise(PlayerCommandes::Tackle);
        Frames(1);
        EXPECT_EQ(q->PlayerState, S::Tackle);
        EXPECT_NEAR(q->TackleEnergy, 2.0f, 1e-5f);
        Vector3 f = q->transform->forward();
        if (ahead > 4.0f) {
            EXPECT_GT(Vec::Dot(f, Vec::forward),
                      0.999f);  // beyond 4 m from the carry point: no turn
        } else {
            Vector3 aim =
                Vec::Normalize(Vector3(ahead + 0.45f, 0, 1.0f));  // ball + 0.1 x its velocity
            EXPECT_GT(Vec::Dot(f, aim), 0.999f);
        }
    }
    // Still cooling down: no new tackle.
    q->PlayerState = S::Idle;
    q->Raise(PlayerCommandes::Tackle);
    Frames(1);
    EXPECT_EQ(q->PlayerState, S::Idle);
}

TEST_F(PossessionTest, KeeperTackleIsADiveTowardTheBall) {
    Player* keeper = P(2, 0);
    Place(keeper, {-28, 0, 0}, Vec::forward);
    PlaceBall({-25, 0.22f, 0}, Vector3(0, 0, 5));
    keeper->Raise(PlayerCommandes::Tackle);
    Frames(1);
    EXPECT_EQ(keeper->PlayerState, S::GKTackle);
    EXPECT_NEAR(keeper->TackleEnergy, 0.5f, 1e-5f);
    Vector3 expected = Vec::Normalize(Vector3(3, 0.22f, 0.5f));
    EXPECT_NEAR(Vec::Distance(keeper->AltMoveDirection, Vector3(expected.x, 0, expected.z)), 0.0f,
                1e-5f);
    EXPECT_GT(Vec::Dot(keeper->transform->forward(), Vec::right), 0.999f);
}

TEST_F(PossessionTest, StealFromEitherTeamWithinReachOfTheCarryPoint) {
    game->Team2->ControlType = ControlTypes::AI;
    Player* tackler = P(1, 1);
    for (Player* owner : {P(2, 1), P(1, 2)}) {  // an opponent, then a team-mate
        tackler->ControlType =
            ControlTypes::Player;  // the last pick-up handed it back to the computer
        Place(owner, {0, 0, 5}, Vec::right);
        GiveBall(owner);
        owner->PlayerState = S::Run;
        Place(
            tackler,
            ball->transform->position() - tackler->BallBone->localPosition() + Vector3(-0.3f, 0, 0),
            Vec::forward);
        tackler->StartState(S::Tackle);
        tackler->TackleEnergy = 2.0f;
        int coins = Coins();
        Frames(1);
        EXPECT_EQ(owner->PlayerState, S::Tackled) << owner->PlayerName;
        EXPECT_FALSE(owner->OwnBall);
        EXPECT_EQ(Coins(), coins + 5);
        game->ReleaseBall();
        owner->PlayerState = S::Idle;
    }
    // Out of reach of the carry point: no steal.
    Player* owner = P(2, 1);
    GiveBall(owner);
    Place(tackler, owner->transform->position() + Vector3(0, 0, -3), Vec::forward);
    tackler->StartState(S::Tackle);
    Frames(1);
    EXPECT_TRUE(owner->OwnBall);
}

}  // namespace
