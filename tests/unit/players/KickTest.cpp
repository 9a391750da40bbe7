// KickBall: the worked launch values of passes, crosses and shots, spin, the pass power steps and
// the bookkeeping every kick does.
#include <gtest/gtest.h>

#include "PlayersFixture.h"
#include "core/Log.h"

namespace {

// Drives KickBall directly on a small match and checks the ball's velocity, spin and owner, and
// the game state, right after the call. SetUp puts the kicker at (0, 0, 5) facing +x and gives it
// the ball, because a player without the ball kicks nothing. The argument picks the kick: 0 is a
// pass, 1 a cross and 2 a shot. Tests set TargetPlayer, ShotPower or the shot aim first, since a
// kick consumes the charge and the target. Most expectations are read before any frame runs, so
// they see the launch itself.
class KickTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        BuildMatch();
        Isolate();
        kicker = P(2, 1);
        mate = P(2, 2);
        Place(kicker, {0, 0, 5}, Vec::right);
        GiveBall(kicker);
    }
    Vector3 V() const { return ball->body()->velocity; }
    Vector3 BallAt() const { return ball->transform->position(); }
    int Coins() const { return GeneralWorldControl::GeneralWorld->PlayerAllCoin; }
    Player* kicker = nullptr;
    Player* mate = nullptr;
};

// One pass: strength goes into ShotPower, and speed leaves out the fixed upward 6.
struct PassCase {
    float distance;
    float strength;
    float speed;  ///< m/s along the line to the receiver
};

class KickPassPowerTest : public KickTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(KickPassPowerTest, GrowsInWholeFiveMetreSteps) {
    const PassCase& c = GetParam();
    Place(mate, {c.distance, 0, 5});
    kicker->TargetPlayer = mate;
    kicker->ShotPower = c.strength;
    // Read before the kick, so the expected line starts where the ball lay at the kicker's feet,
    // not at the kicker's own position.
    const Vector3 from = BallAt();
    kicker->KickBall(0);
    Vector3 dir = Vec::Normalize(mate->transform->position() - from);
    // Along the line to the receiver, plus 3 and 3 more upward.
    EXPECT_NEAR(Vec::Magnitude(V() - Vector3(0, 6, 0)), c.speed, 1e-3f);
    // The line from ball to receiver need not be level, so its y share adds to the fixed 6.
    EXPECT_NEAR(V().y, 6.0f + c.speed * dir.y, 1e-4f);
    EXPECT_NEAR(Vec::Dot(Vec::Normalize(V() - Vector3(0, 6, 0)), dir), 1.0f, 1e-5f);
}

// The rows fit (8 + 4 * floor(distance / 5)) * (1 + strength): 12 m gives 8 + 4 * 2 = 16, doubled
// to 32 at full strength, and 5 m at half strength gives 12 * 1.5 = 18. The pairs 9.9/10 and 4.9/5
// sit on either side of a step.
INSTANTIATE_TEST_SUITE_P(/* no prefix */, KickPassPowerTest,
                         ::testing::Values(PassCase{12, 0, 16}, PassCase{12, 1, 32},
                                           PassCase{9.9f, 0, 12}, PassCase{10, 0, 16},
                                           PassCase{4.9f, 0, 8}, PassCase{5, 0.5f, 18}));

// One shot: speed is measured along the aim with lift taken off, and log is a piece of text the
// kick must write.
struct ShotCase {
    const char* name;
    bool human;
    bool powerUp;
    float strength;
    float speed;
    float lift;
    const char* log;
};

class KickShotTest : public KickTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(KickShotTest, LeavesWithTheWorkedSpeedAndLift) {
    const ShotCase& c = GetParam();
    // Set in both directions, so no row depends on a flag left on by another.
    GlobalDatas::AddPowerLightning = c.powerUp;
    kicker->ControlType = c.human ? ControlTypes::Player : ControlTypes::AI;
    // A human aims at ShotTarget; a computer kicker has its ShotDirection from the Shoot job.
    kicker->ShotTarget = Vector3(-32, 1, 2);
    kicker->ShotDirection = Vector3(-32, 1, 2) - BallAt();
    kicker->ShotPower = c.strength;
    const int coins = Coins();
    LogCapture log;
    kicker->KickBall(2);
    Vector3 aim = Vec::Normalize(Vector3(-32, 1, 2) - BallAt());
    // Taking the lift off leaves aim * speed, so length and direction can be checked apart.
    Vector3 launch = V() - Vector3(0, c.lift, 0);
    EXPECT_NEAR(Vec::Magnitude(launch), c.speed, 1e-3f);
    EXPECT_NEAR(Vec::Dot(Vec::Normalize(launch), aim), 1.0f, 1e-5f);
    EXPECT_NE(log.all.find(c.log), std::string::npos) << log.all;
    // Only a human's shot earns the 5 coins.
    EXPECT_EQ(Coins(), coins + (c.human ? 5 : 0));
    Transform* effect = ball->transform->Find("lightning");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->gameObject->activeSelf(), c.powerUp);
    EXPECT_TRUE(GlobalDatas::AddPowerLightning == c.powerUp);  // the flags are not cleared
}

// In each row lift = 0.2 * speed + 1: 18 gives 4.6, 30 gives 7 and 36 gives 8.2.
INSTANTIATE_TEST_SUITE_P(
    /* no prefix */, KickShotTest,
    ::testing::Values(ShotCase{"HumanFullCharge", true, false, 1.0f, 18, 4.6f, "我踢球力量18"},
                      ShotCase{"HumanPowerUp", true, true, 1.0f, 30, 7, "我踢球力量30"},
                      ShotCase{"Computer", false, false, 0.5f, 36, 8.2f, "敌人踢球力量36"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KickTest, HumanShotIgnoresTheAimLift) {
    kicker->ControlType = ControlTypes::Player;
    kicker->ShotTarget = Vector3(-32, 0.5f, -1);
    kicker->ShotDirection = Vector3(0, 50, 0);  // the aim step's lifted direction is replaced
    kicker->ShotPower = 0.0f;
    kicker->KickBall(2);
    Vector3 aim = Vec::Normalize(Vector3(-32, 0.5f, -1) - BallAt());
    // An uncharged human shot has speed 9, hence a lift of 2.8. Had the preset direction been
    // used, the ball would go straight up and the dot would be far from 1.
    EXPECT_NEAR(Vec::Dot(Vec::Normalize(V() - Vector3(0, 0.2f * 9 + 1, 0)), aim), 1.0f, 1e-5f);
}

TEST_F(KickTest, CrossLobsOntoTheReceiverWithoutSpin) {
    Place(mate, {-14, 0, 12});
    kicker->TargetPlayer = mate;
    // A non-zero spin beforehand shows that a cross neither sets nor clears it.
    ball->body()->angularVelocity = Vector3(1, 2, 3);
    Vector3 expected = ball->CalculateVelocityToLandOnPoint(mate->transform->position(), 20.0f);
    kicker->KickBall(1);
    EXPECT_NEAR(Vec::Distance(V(), expected), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(V().y, 20.0f);
    EXPECT_EQ(ball->body()->angularVelocity, Vector3(1, 2, 3));
}

TEST_F(KickTest, UntargetedKicksGoAlongTheFacing) {
    kicker->TargetPlayer = nullptr;
    kicker->ShotPower = 0.0f;
    kicker->KickBall(0);
    EXPECT_NEAR(Vec::Distance(V(), Vector3(15, 6, 0)), 0.0f, 1e-4f);
    // The spin of a ball rolling forward: (186 f.z, 0, -186 f.x).
    EXPECT_NEAR(Vec::Distance(ball->body()->angularVelocity, Vector3(0, 0, -186)), 0.0f, 1e-3f);

    // The first kick gave the ball away, so the kicker must own it again and face +x before the
    // second.
    Frames(1);
    GiveBall(kicker);
    kicker->transform->SetForward(Vec::right);
    kicker->TargetPlayer = nullptr;
    kicker->KickBall(1);
    // The untargeted cross may take any whole speed from 15 to 19; the velocity is then held to
    // the value the kick stored.
    EXPECT_GE(kicker->shotPowerValue, 15);
    EXPECT_LE(kicker->shotPowerValue, 19);
    EXPECT_NEAR(Vec::Distance(V(), Vector3(float(kicker->shotPowerValue), 16, 0)), 0.0f, 1e-4f);
}

TEST_F(KickTest, EveryKickReleasesTheBallAndEndsARestart) {
    Place(mate, {8, 0, 11});
    kicker->TargetPlayer = mate;
    kicker->ShotPower = 0.4f;
    kicker->ShotChargePower = 0.7f;
    // A restart state and non-zero charges are set up so that each reset below is a visible
    // change.
    game->GameState = GameStates::GoalKick;
    kicker->KickBall(0);
    EXPECT_FALSE(kicker->OwnBall);
    EXPECT_EQ(ball->Owner, nullptr);
    EXPECT_EQ(ball->OwnerPlayer, nullptr);
    // Ownership is cleared, but the ball still remembers who touched it last.
    EXPECT_EQ(ball->LastPlayer, kicker->gameObject);
    EXPECT_FALSE(ball->AttachEnable);
    EXPECT_FALSE(ball->body()->isKinematic);
    EXPECT_EQ(game->GameState, GameStates::Play);
    EXPECT_EQ(kicker->ShotPower, 0.0f);
    EXPECT_EQ(kicker->ShotChargePower, 0.0f);
    EXPECT_EQ(kicker->TargetPlayer, nullptr);
    // The kicker turns to where the ball went.
    Vector3 look = Vec::Normalize(Vector3(kicker->ShotDirection.x, 0, kicker->ShotDirection.z));
    EXPECT_GT(Vec::Dot(kicker->transform->forward(), look), 0.9999f);
    // LookTarget holds a flat direction at its full length here, not a point on the pitch.
    EXPECT_EQ(kicker->LookTarget, Vector3(kicker->ShotDirection.x, 0, kicker->ShotDirection.z));
    // Receiver and kicker get their own jobs; everybody else waits 0.2 s.
    EXPECT_EQ(mate->AIControl->Job, Jobs::WaitForPass);
    EXPECT_FLOAT_EQ(mate->AIControl->JobDelay, 1.0f);
    EXPECT_EQ(kicker->AIControl->Job, Jobs::WaitForBall);
    EXPECT_FLOAT_EQ(kicker->AIControl->JobDelay, 1.0f);
    for (Player* p : all)
        if (p != mate && p != kicker) {
            EXPECT_EQ(p->AIControl->Job, Jobs::WaitForPass);
            // The others share the receiver's job, so only the delay, 0.2 against 1, tells them
            // apart.
            EXPECT_FLOAT_EQ(p->AIControl->JobDelay, 0.2f);
        }
}

TEST_F(KickTest, KeeperPassHandsTheHumanControlToTheReceiver) {
    game->Team1->ControlType = ControlTypes::Player;
    Player* keeper = P(1, 0);
    Player* receiver = P(1, 2);
    Place(keeper, {27, 0, 0}, Vec::left);
    Place(receiver, {15, 0, 1});
    GiveBall(keeper);
    keeper->ControlType = ControlTypes::Player;
    keeper->TargetPlayer = receiver;
    keeper->KickBall(0);
    // Control moves rather than being copied: the receiver becomes human and the keeper goes back
    // to the computer.
    EXPECT_EQ(receiver->ControlType, ControlTypes::Player);
    EXPECT_EQ(keeper->ControlType, ControlTypes::AI);
}

TEST_F(KickTest, OnlyTheOwnerKicks) {
    // All else is ready for a pass, so the missing ball alone must stop the kick, and before any
    // bookkeeping: restart state and target stay as they were.
    game->ReleaseBall();
    kicker->PlayerState = PlayerStates::Pass;
    kicker->TargetPlayer = mate;
    game->GameState = GameStates::GoalKick;
    kicker->KickBall(0);
    EXPECT_EQ(V(), Vector3(0));
    EXPECT_EQ(game->GameState, GameStates::GoalKick);
    EXPECT_EQ(kicker->TargetPlayer, mate);
}

}  // namespace
