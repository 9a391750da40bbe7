// The computer players' job system: the selection table row by row, the job steps, and the
// restart a computer kick-taker takes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PlayersFixture.h"

namespace {
using J = Jobs;

// Puts one computer player at a time into a known situation and checks the job it picks or the
// commands and move target it produces. SetUp builds a match and isolates the players, so a
// controller advances when a test calls Step, while Wait lets job timers run out. The
// parameterized suite covers the choice of job; the tests after it cover single jobs, and the last
// hands control back to the job system for a whole kick-off.
class AIJobsTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        BuildMatch();
        Isolate();
    }
    /// Lets `seconds` of game time pass while `o` stands still (its own update is skipped).
    void Wait(Player* o, float seconds) {
        // With control set to None the frames advance the clock without the player's own update
        // running, so the job under test is untouched. The previous type is put back afterwards.
        ControlTypes keep = o->ControlType;
        o->ControlType = ControlTypes::None;
        // Rounds up to whole frames at 60 per second and adds one, so the timer has surely
        // expired: 2 s gives 121 frames, and 0 s still gives one.
        Frames(int(std::ceil(seconds * 60.0f)) + 1);
        o->ControlType = keep;
    }
    /// One step of `o`'s controller with fresh command slots.
    void Step(Player* o) {
        // Commands raised by an earlier step would otherwise still read as raised in the checks
        // after this one.
        o->Commandes.fill(false);
        o->AIControl->Update();
    }
};

// ---- Selection
// ------------------------------------------------------------------------------------

enum class Ball { Free, Self, OwnKeeper, OwnField, OppKeeper, OppKeeperInHands, OppField };

struct SelectCase {
    const char* name;
    bool attack;
    int role;  ///< index in team 2
    Ball owner;
    bool closest;
    J job;
};

class AIJobsSelectionTest : public AIJobsTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(AIJobsSelectionTest, Row) {
    const SelectCase& c = GetParam();
    Player* o = P(2, c.role);
    Player* owner = nullptr;
    switch (c.owner) {
        case Ball::Free:
            break;
        case Ball::Self:
            owner = o;
            break;
        case Ball::OwnKeeper:
            owner = P(2, 0);
            break;
        case Ball::OwnField:
            // The owner must be a teammate other than the player under test, so index 1 gets index
            // 2 as owner and the others get index 1.
            owner = c.role == 1 ? P(2, 2) : P(2, 1);
            break;
        case Ball::OppKeeper:
        case Ball::OppKeeperInHands:
            owner = P(1, 0);
            break;
        case Ball::OppField:
            owner = P(1, 1);
            break;
    }
    if (owner) GiveBall(owner);
    // Set in all rows, after the ball has been given, so that the keeper counts as holding the
    // ball in his hands in the OppKeeperInHands rows alone.
    P(1, 0)->PlayerState =
        c.owner == Ball::OppKeeperInHands ? PlayerStates::BallInHand : PlayerStates::Idle;
    game->Team2->Attack = c.attack;  // the table reads the flag as given
    game->Team1->Attack = !c.attack;
    // When the tested player is not the closest, another field player of the team is named, so the
    // field still points at a real player.
    game->Team2->ClosestPlayerToBall = c.closest ? o : (o == P(2, 1) ? P(2, 2) : P(2, 1));

    // Starts from no job, so the job checked below comes from ChangeJobControl and not from the
    // match setup.
    o->AIControl->StartJob(J::None, 0.0f);
    o->AIControl->ChangeJobControl();
    EXPECT_EQ(o->AIControl->Job, c.job) << ToString(o->AIControl->Job);
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 2.0f);
    EXPECT_FLOAT_EQ(o->AIControl->JobStartTime, Time::time);
}

// A row reads: attack flag, index in team 2, ball owner, closest or not, expected job. Index 0 is
// the keeper, 1 the attacker and 2 the defender. Being closest does not settle every case: the
// attacker presses a keeper with the ball at his feet though he is not closest, yet falls back
// from one holding it in his hands though he is. The carrier row keeps the attack flag false to
// show that owning the ball outweighs it.
INSTANTIATE_TEST_SUITE_P(
    /* no prefix */, AIJobsSelectionTest,
    ::testing::Values(
        SelectCase{"KeeperWithBall", false, 0, Ball::Self, false, J::BallInHand},
        SelectCase{"CarrierAttacksWhateverTheFlag", false, 1, Ball::Self, false, J::Attack},
        SelectCase{"AttackingKeeper", true, 0, Ball::OwnField, false, J::GoalKeep},
        SelectCase{"PushForwardFromTheKeeper", true, 2, Ball::OwnKeeper, false, J::PushForward},
        SelectCase{"HelpTheCarrier", true, 1, Ball::OwnField, false, J::HelpAttacker},
        SelectCase{"AttackingChase", true, 2, Ball::Free, true, J::ChaseBall},
        SelectCase{"AttackingWait", true, 2, Ball::Free, false, J::WaitForBall},
        SelectCase{"DefendingKeeper", false, 0, Ball::OppField, false, J::GoalKeepDefence},
        SelectCase{"DefenderFallsBackFromKeeper", false, 2, Ball::OppKeeper, false, J::FallBack},
        SelectCase{"DefenderChasesOwner", false, 2, Ball::OppField, true, J::ChaseBallOwner},
        SelectCase{"DefenderGuards", false, 2, Ball::OppField, false, J::DefendPosition},
        SelectCase{"DefenderChasesFreeBall", false, 2, Ball::Free, true, J::ChaseBall},
        SelectCase{"DefenderWaits", false, 2, Ball::Free, false, J::WaitForBall},
        SelectCase{"AttackerChasesOwner", false, 1, Ball::OppField, true, J::ChaseBallOwner},
        SelectCase{"AttackerGuards", false, 1, Ball::OppField, false, J::DefendPosition},
        SelectCase{"AttackerPressesKeeper", false, 1, Ball::OppKeeper, false, J::ChaseBallOwner},
        SelectCase{"AttackerLeavesKeeperWithBallInHands", false, 1, Ball::OppKeeperInHands, true,
                   J::FallBack},
        SelectCase{"AttackerChasesFreeBall", false, 1, Ball::Free, true, J::ChaseBall},
        SelectCase{"AttackerFallsBack", false, 1, Ball::Free, false, J::FallBack}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIJobsTest, OutsidePlayEveryoneWaitsUntilPlayStarts) {
    Player* o = P(2, 2);
    game->GameState = GameStates::ReadyToStart;
    o->AIControl->StartJob(J::None, 0.0f);
    Frames(1);
    EXPECT_EQ(o->AIControl->Job, J::WaitForBall);
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 2.0f);
    // At 60 frames per second this is 5 s, well past the 2 s delay.
    Frames(300);  // the timer ran out long ago: outside Play the wait never ends
    EXPECT_EQ(o->AIControl->Job, J::WaitForBall);
    game->GameState = GameStates::Play;
    // Leaving the wait takes two frames: the first ends it with J::None, and the next picks a real
    // job without sitting out the 1 s delay set here.
    Frames(1);
    EXPECT_EQ(o->AIControl->Job, J::None);
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 1.0f);
    Frames(1);
    EXPECT_NE(o->AIControl->Job, J::None);  // chosen from the table at once
}

// ---- Job steps
// ------------------------------------------------------------------------------------

TEST_F(AIJobsTest, CarrierShootsWithin18MetresOfTheGoal) {
    Player* o = P(2, 1);  // team 2 attacks the goal at x = +32
    // 32 - 15 = 17 m from the goal, just inside the shooting range.
    Place(o, {15, 0, 0}, Vec::right);
    GiveBall(o);
    o->AIControl->StartJob(J::Attack, 2.0f);
    Step(o);
    EXPECT_EQ(o->AIControl->Job, J::Shoot);
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 0.05f);

    std::set<int> powers;
    for (int i = 0; i < 100; ++i) {
        // A shot ends with J::None, so the job has to be started again for each round.
        o->AIControl->StartJob(J::Shoot, 0.05f);
        Step(o);
        EXPECT_FALSE(o->Raised(PlayerCommandes::Shoot));  // not before the delay
        Wait(o, 0.05f);
        Step(o);
        ASSERT_TRUE(o->Raised(PlayerCommandes::Shoot));
        EXPECT_EQ(o->AIControl->Job, J::None);
        // ShotDirection runs from the ball to the aim point. Adding the ball's position and
        // subtracting the goal centre leaves the aim's offset within the goal: 0 to 3 m up and up
        // to 4 m to either side.
        Vector3 aim = o->ShotDirection + ball->transform->position() - Vector3(32, 0, 0);
        EXPECT_NEAR(aim.x, 0.0f, 1e-4f);
        EXPECT_GE(aim.y, 0.0f);
        EXPECT_LT(aim.y, 3.0f);
        EXPECT_GE(aim.z, -4.0f);
        EXPECT_LT(aim.z, 4.0f);
        // Powers are collected in tenths, and rounding keeps a float such as 0.3 from being cut
        // down to 2. Comparing the whole set checks the limits 0.2 and 0.7 and also that each step
        // between them turns up within 100 shots.
        powers.insert(int(std::lround(o->ShotPower * 10)));
    }
    EXPECT_EQ(powers, (std::set<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(AIJobsTest, CarrierFarOutPassesOnlyToAMateLevelAheadOrJustBehind) {
    Player* o = P(2, 1);
    Place(o, {-10, 0, 0}, Vec::right);
    // Keeps the keeper 18 m behind the carrier, so he is no candidate for a pass either.
    Place(P(2, 0), {-28, 0, 0});
    Place(P(2, 2), {-14, 0, 5});  // 4 m behind along the attack
    GiveBall(o);
    o->AIControl->StartJob(J::Attack, 2.0f);
    Step(o);
    EXPECT_TRUE(o->Raised(PlayerCommandes::Move));
    EXPECT_EQ(o->AIControl->Job, J::Attack);
    // The carrier looks for a pass when the attack's time is up, so the full delay has to elapse
    // before the next step can show the decision.
    Wait(o, 2.0f);
    Step(o);
    EXPECT_EQ(o->AIControl->Job, J::Attack);  // nobody to pass to: attack again for 1 s
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 1.0f);

    Place(P(2, 2), {-12.9f, 0, 5});  // 2.9 m behind
    Wait(o, 1.0f);
    Step(o);
    EXPECT_EQ(o->AIControl->Job, J::Pass);
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 0.05f);

    std::set<int> powers;
    for (int i = 0; i < 100; ++i) {
        o->AIControl->StartJob(J::Pass, 0.0f);
        // Even a delay of zero needs the clock to move on, and Wait with 0 s still runs one frame.
        Wait(o, 0.0f);
        Step(o);
        ASSERT_TRUE(o->Raised(PlayerCommandes::Pass));
        powers.insert(int(std::lround(o->ShotPower * 10)));
    }
    EXPECT_EQ(powers, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(AIJobsTest, CarrierWithoutTheBallDropsItsJob) {
    Player* o = P(2, 1);
    // Nobody was given the ball, so the first step has to abandon the attack instead of running on
    // with it.
    o->AIControl->StartJob(J::Attack, 2.0f);
    Step(o);
    EXPECT_EQ(o->AIControl->Job, J::None);
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 0.0f);
}

TEST_F(AIJobsTest, DefendingKeeperDivesCloseAndHoldsItsOvalFarther) {
    Player* keeper = P(2, 0);  // goal centre (-32, 0, 0), attack direction +x
    keeper->AIControl->StartJob(J::GoalKeepDefence, 2.0f);
    Place(keeper, {-28, 0, 0});
    PlaceBall({-26, 0.22f, 1});  // 6.1 m from the goal, 2.2 m from the keeper
    // Starting the job again before each placement is tested gives it a fresh timer, so the step
    // acts on the ball's position and not on an expired delay.
    keeper->AIControl->StartJob(J::GoalKeepDefence, 2.0f);
    Step(keeper);
    EXPECT_TRUE(keeper->Raised(PlayerCommandes::Tackle));

    PlaceBall({-25, 0.22f, 5});  // within 10 of the goal, 5.8 m from the keeper: go for it
    keeper->AIControl->StartJob(J::GoalKeepDefence, 2.0f);
    Step(keeper);
    EXPECT_FALSE(keeper->Raised(PlayerCommandes::Tackle));
    EXPECT_EQ(keeper->MoveTarget, ball->transform->position());
    EXPECT_TRUE(keeper->Raised(PlayerCommandes::Move));

    PlaceBall({0, 0.22f, 10});
    keeper->AIControl->StartJob(J::GoalKeepDefence, 2.0f);
    Step(keeper);
    Vector3 u = Vec::Normalize(Vector3(32, 0, 10));
    // The keeper's spot lies on a flattened oval around the goal centre, in the direction of the
    // ball. Here u is about (0.954, 0, 0.298), so the offset is 5 x 0.954 x 0.8 = 3.82 in x and 5
    // x 0.298 = 1.49 in z, which puts the target near (-28.18, 0, 1.49).
    Vector3 expected = Vector3(-32, 0, 0) + Vector3(std::fabs(5 * u.x) * 0.8f, 0, 5 * u.z);
    EXPECT_NEAR(Vec::Distance(keeper->MoveTarget, expected), 0.0f, 1e-4f);
}

TEST_F(AIJobsTest, ComputerKeeperTurnsToTheFieldThenCrosses) {
    Player* keeper = P(2, 0);
    Place(keeper, {-28, 0, 0}, Vec::forward);
    keeper->LoseBallTime = -100.0f;
    // The keeper faces +z, so the ball lies 0.6 m in front of him and is picked up in the next
    // frame.
    PlaceBall({-28, 0.22f, 0.6f});
    Frames(1);
    ASSERT_TRUE(keeper->OwnBall);
    ASSERT_EQ(keeper->PlayerState, PlayerStates::BallInHand);
    const float pickedAt = Time::time;
    // -1 means not seen yet, so each moment is recorded once, at its first frame. If the kick
    // never comes, kickAt stays -1 after 300 frames and the comparison with crossAt fails.
    float inHandsAt = -1, crossAt = -1, kickAt = -1;
    for (int i = 0; i < 300 && kickAt < 0; ++i) {
        Frames(1);
        if (inHandsAt < 0 && keeper->AIControl->Job == J::BallInHand) inHandsAt = Time::time;
        if (crossAt < 0 && keeper->AIControl->Job == J::Cross) crossAt = Time::time;
        if (!keeper->OwnBall) kickAt = Time::time;
    }
    // 0.2 s of waiting after the pick-up, 2 s turning to the field, 0.6 s more, then the cross.
    EXPECT_NEAR(inHandsAt - pickedAt, 0.23f, 0.04f);
    EXPECT_NEAR(crossAt - inHandsAt, 2.0f, 0.04f);
    EXPECT_GT(kickAt - crossAt, 0.6f);
    // He began facing +z, at a right angle to the field direction, so a dot product above 0.9 can
    // only come from turning.
    EXPECT_GT(Vec::Dot(keeper->transform->forward(), Vec::right), 0.9f);  // faced the field
    EXPECT_GT(ball->body()->velocity.y, 10.0f);                           // lofted
}

TEST_F(AIJobsTest, HelperCountsTheCentreLineAsThePositiveHalf) {
    Player* carrier = P(2, 1);
    Player* helper = P(2, 2);
    Place(carrier, {-0.45f, 0, 3}, Vec::right);
    GiveBall(carrier);
    // The ball is moved to exactly x = 0 while the carrier stays at -0.45, so the result shows
    // that the ball's position decides the half, not the carrier's.
    game->GameBall->transform->SetPosition({0, 0.22f, 3});
    helper->AIControl->StartJob(J::HelpAttacker, 2.0f);
    // From the carrier at (-0.45, 0, 3) the support spot is (2.55, 0, -9), on the other side of
    // the pitch.
    Step(helper);
    // Team 2 attacks +x: x = 0 is its attacking half. Support 3 m ahead and 12 m across.
    EXPECT_EQ(helper->MoveTarget, carrier->transform->position() + Vector3(3, 0, -12));

    // Team 1 attacks -x: the same ball is in its own half, so it heads for the centre.
    Player* other = P(1, 2);
    Place(other, {10, 0, 0});
    other->AIControl->StartJob(J::HelpAttacker, 2.0f);
    Step(other);
    EXPECT_EQ(other->MoveTarget, Vector3(0, 0, 0));
    EXPECT_TRUE(other->Raised(PlayerCommandes::Move));

    // A free ball in the attacking half ends the job at once.
    PlaceBall({5, 0.22f, 0});
    helper->AIControl->StartJob(J::HelpAttacker, 2.0f);
    Step(helper);
    EXPECT_EQ(helper->AIControl->Job, J::None);
}

TEST_F(AIJobsTest, ChasersBackOffFromAKeeperHoldingTheBall) {
    Player* keeper = P(1, 0);
    Player* o = P(2, 1);
    Place(keeper, {28, 0, 0}, Vec::left);
    GiveBall(keeper);
    keeper->PlayerState = PlayerStates::BallInHand;
    o->AIControl->StartJob(J::ChaseBallOwner, 2.0f);
    Step(o);
    EXPECT_EQ(o->AIControl->Job, J::FallBack);
    // A second step shows that falling back is stable while the ball is in the keeper's hands, and
    // does not flip to chasing and back.
    Step(o);
    EXPECT_EQ(o->AIControl->Job, J::FallBack);
    // Ownership is unchanged here; the switch back to chasing follows from the keeper's state
    // alone.
    keeper->PlayerState = PlayerStates::PreKick;  // winding up its kick, still holding the ball
    Step(o);
    EXPECT_EQ(o->AIControl->Job, J::ChaseBallOwner);
    EXPECT_FLOAT_EQ(o->AIControl->JobDelay, 2.0f);
}

TEST_F(AIJobsTest, ChaseBallRunsOneMetreShortOfTheLandingPoint) {
    Player* o = P(2, 2);
    Place(o, {0, 0, -10});
    ball->LandPosition = Vector3(6, 0, -2);
    o->AIControl->StartJob(J::ChaseBall, 2.0f);
    Step(o);
    // From the landing point back to the player is (-6, 0, -8), 10 m long, so one metre along it
    // is (-0.6, 0, -0.8) and the target is (5.4, 0, -2.8).
    Vector3 expected = Vector3(6, 0, -2) + Vec::Normalize(Vector3(-6, 0, -8));
    EXPECT_NEAR(Vec::Distance(o->MoveTarget, expected), 0.0f, 1e-5f);
    EXPECT_TRUE(o->Raised(PlayerCommandes::Move));
}

TEST_F(AIJobsTest, DefenderTacklesOnlyCloseToItsGoal) {
    Player* o = P(2, 2);  // goal at x = -32, keeper's spot at -28
    Player* attacker = P(1, 1);
    Place(o, {-22, 0, 0}, Vec::right);
    Place(attacker, {-20, 0, 0}, Vec::left);
    GiveBall(attacker);
    o->AIControl->StartJob(J::DefendPosition, 2.0f);
    Step(o);
    EXPECT_TRUE(o->Raised(PlayerCommandes::Tackle));  // ball 11.5 m from goal, 1.5 m away

    Place(attacker, {-5, 0, 0}, Vec::left);
    GiveBall(attacker);
    // The same DefendPosition job continues with the ball far from the goal, so the defender takes
    // up his post instead of tackling.
    Step(o);
    EXPECT_FALSE(o->Raised(PlayerCommandes::Tackle));
    EXPECT_EQ(o->MoveTarget, Vector3(-21, 0, 0));  // 7 m in front of the keeper's spot
}

// ---- Restarts
// -------------------------------------------------------------------------------------

TEST_F(AIJobsTest, ComputerKickTakerWaitsTwoSecondsThenPassesAndStartsPlay) {
    // Everyone back under the job system, the computer team to kick off.
    game->Team1->ControlType = ControlTypes::Player;
    isolated = false;
    game->OwnerTeam = game->Team2;
    game->GameState = GameStates::ReadyToStart;
    // The owning team and the state are set beforehand. With team 2 as owner, the setup hands the
    // ball to its player at index 2 and gives him the restart job.
    game->SetupMatchStart();
    Player* taker = P(2, 2);
    ASSERT_TRUE(taker->OwnBall);
    ASSERT_EQ(taker->AIControl->Job, J::WaitToFreeKick);
    const float start = Time::time;
    // The cap of 400 frames keeps a kick that never happens from hanging the test; the time check
    // below then fails.
    int frames = FramesUntil([&] { return game->GameState == GameStates::Play; }, 400);
    EXPECT_NEAR(Time::time - start, 2.0f, 2.5f / 60.0f) << frames;
    // By the frame in which play starts, the pass may still be a raised command or may already
    // have moved on to the wind-up or the pass itself, so each of these counts.
    EXPECT_TRUE(taker->Raised(PlayerCommandes::Pass) ||
                taker->PlayerState == PlayerStates::PreKick ||
                taker->PlayerState == PlayerStates::Pass);
    FramesUntil([&] { return !taker->OwnBall; }, 120);
    EXPECT_FALSE(taker->OwnBall);
    // The ball still names the taker as its last player after leaving him.
    EXPECT_EQ(ball->LastPlayer, taker->gameObject);
    EXPECT_GT(Vec::Magnitude(ball->body()->velocity), 5.0f);
}

}  // namespace
