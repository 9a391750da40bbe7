// Targets, steering, turning, reach zones, the motion model, the human's aim and the head look.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayersFixture.h"

namespace {

class MovementTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        BuildMatch();
        Isolate();
        p = P(2, 1);
        Place(p, {0, 0, 5}, Vec::right);
    }
    /// A point `distance` from `p` at `degrees` from +x, turning toward +z.
    Vector3 At(float degrees, float distance) const {
        float a = degrees * Mathf::Deg2Rad;
        return p->transform->position() + distance * Vector3(std::cos(a), 0, std::sin(a));
    }
    Player* p = nullptr;
};

// ---- Pass target
// ---------------------------------------------------------------------------------

struct AngleCase {
    bool human;
    float degrees;
    bool target;
};

class MovementTargetAngleTest : public MovementTest,
                                public ::testing::WithParamInterface<AngleCase> {};

TEST_P(MovementTargetAngleTest, LimitIs80ForHumansAnd120ForComputers) {
    const AngleCase& c = GetParam();
    p->ControlType = c.human ? ControlTypes::Player : ControlTypes::AI;
    Place(P(2, 2), At(c.degrees, 10));
    Place(P(2, 0), At(180, 10));  // straight behind: never the nearest angle
    p->FindTargetPlayer();
    EXPECT_EQ(p->TargetPlayer, c.target ? P(2, 2) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(/* no prefix */, MovementTargetAngleTest,
                         ::testing::Values(AngleCase{true, 80, true}, AngleCase{true, 81, false},
                                           AngleCase{false, 81, true}, AngleCase{false, 120, true},
                                           AngleCase{false, 121, false},
                                           AngleCase{true, -80, true}));

TEST_F(MovementTest, EqualAnglesKeepTheEarlierTeamMate) {
    p->ControlType = ControlTypes::Player;
    // Side by side on one spot: bitwise equal angles. The goalkeeper is a candidate too.
    Place(P(2, 0), At(30, 8));
    Place(P(2, 2), At(30, 8));
    p->FindTargetPlayer();
    EXPECT_EQ(p->TargetPlayer, P(2, 0));
    // Any strictly smaller angle wins over team order.
    Place(P(2, 2), At(29, 8));
    p->FindTargetPlayer();
    EXPECT_EQ(p->TargetPlayer, P(2, 2));
}

// ---- Steering
// --------------------------------------------------------------------------------------

TEST_F(MovementTest, OpponentInTheWayGivesAPureSidewaysDetour) {
    Place(P(1, 0), {28, 0, 0});
    Place(P(1, 2), {20, 0, 15});
    for (float z : {5.0f, -5.0f}) {
        Place(p, {0, 0, z});
        p->MoveTarget = Vector3(10, 0, z);
        const Vector3 opponent(1.5f, 0, z + 0.5f);
        Place(P(1, 1), opponent);
        p->Commandes.fill(false);
        p->MoveTowardTarget();
        Vector3 d = (opponent - Vector3(0, 0, z)) + 2.0f * Vec::right;
        float s = z >= 0 ? 1.0f : -1.0f;
        Vector3 expected = Vec::Normalize(s * Vector3(-d.z, 0, d.x));
        EXPECT_NEAR(Vec::Distance(p->MoveDirection, expected), 0.0f, 1e-5f) << z;
        EXPECT_TRUE(p->Raised(PlayerCommandes::Move));

        // More than 1.2 m from the next-step point: the direct line again.
        Place(P(1, 1), {2.3f, 0, z});
        p->MoveTowardTarget();
        EXPECT_NEAR(Vec::Distance(p->MoveDirection, Vec::right), 0.0f, 1e-6f) << z;
    }
}

TEST_F(MovementTest, ArrivedPlayerRaisesNoMove) {
    p->MoveTarget =
        p->transform->position() + Vector3(0, 3, 0);  // straight above: flat direction zero
    p->Commandes.fill(false);
    p->MoveTowardTarget();
    EXPECT_EQ(p->MoveDirection, Vector3(0));
    EXPECT_FALSE(p->Raised(PlayerCommandes::Move));
}

// ---- Turning
// --------------------------------------------------------------------------------------

TEST_F(MovementTest, RotateTowardPositionUsesTheUnnormalisedDot) {
    // 1 m away and 30 degrees off: one turn leaves 20 degrees (not faced), the next 11 (faced).
    Vector3 near = At(30, 1);
    EXPECT_FALSE(p->RotateTowardPosition(near));
    EXPECT_TRUE(p->RotateTowardPosition(near));
    // 10 m away: faced within about 84 degrees after one turn of 10 rad/s x 1/60 s.
    Place(p, {0, 0, 5}, Vec::right);
    EXPECT_TRUE(p->RotateTowardPosition(At(90, 10)));
    EXPECT_NEAR(Vec::Angle(Vec::right, p->transform->forward()), 10.0f / 60.0f * Mathf::Rad2Deg,
                1e-3f);
    Place(p, {0, 0, 5}, Vec::right);
    EXPECT_FALSE(p->RotateTowardPosition(At(95, 10)));
}

// A point nearer than the facing dot can reach counts as faced at once, whatever the angle; just
// beyond that distance the dot rule holds unchanged.
struct NearCase {
    float degrees, distance;
    bool faced;
};
class MovementNearPointTest : public MovementTest,
                              public ::testing::WithParamInterface<NearCase> {};

TEST_P(MovementNearPointTest, FacedAfterOneTurn) {
    const NearCase& c = GetParam();
    EXPECT_EQ(p->RotateTowardPosition(At(c.degrees, c.distance)), c.faced);
}

INSTANTIATE_TEST_SUITE_P(, MovementNearPointTest,
                         ::testing::Values(NearCase{0, 0.6f, true}, NearCase{180, 0.6f, true},
                                           NearCase{90, 0.96f, true}, NearCase{0, 0, true},
                                           NearCase{0, 0.98f, true}, NearCase{30, 0.98f, false},
                                           NearCase{180, 1.5f, false}));

TEST_F(MovementTest, LookAtTargetAndHDistanceWorkInTheGroundPlane) {
    p->LookAtTarget(At(90, 3) + Vector3(0, 5, 0));
    EXPECT_NEAR(Vec::Distance(p->transform->forward(), Vec::forward), 0.0f, 1e-5f);
    Place(p, {1, 0.5f, 2});
    EXPECT_FLOAT_EQ(p->HDistanceToPosition({4, 100, 6}), std::sqrt(9.0f + 0.25f + 16.0f));
}

// ---- Reach zones
// ----------------------------------------------------------------------------------

struct ZoneCase {
    float horizontal;
    float height;  ///< of the ball above the player's feet
    int zone;
};

class MovementZoneTest : public MovementTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(MovementZoneTest, BallToPlayerPosition) {
    const ZoneCase& c = GetParam();
    game->GameBall->transform->SetPosition(p->transform->position() +
                                           Vector3(0, c.height, c.horizontal));
    EXPECT_EQ(p->BallToPlayerPosition(), c.zone);
}

INSTANTIATE_TEST_SUITE_P(/* no prefix */, MovementZoneTest,
                         ::testing::Values(ZoneCase{1.4f, 2.5f, 2}, ZoneCase{1.6f, 2.5f, 0},
                                           ZoneCase{1.5f, 3.0f, 2}, ZoneCase{0.0f, 3.01f, 0},
                                           ZoneCase{1.2f, 0.22f, 1}, ZoneCase{1.21f, 0.22f, 0},
                                           ZoneCase{1.0f, 2.0f, 1}, ZoneCase{1.3f, 2.0f, 0},
                                           ZoneCase{0.5f, -1.0f, 1}, ZoneCase{0.5f, -1.01f, 0}));

// ---- Motion model
// ---------------------------------------------------------------------------------

TEST_F(MovementTest, RunAndSprintSettleWhereTheLossEqualsThePush) {
    p->MoveDirection = Vec::right;
    for (int i = 0; i < 60; ++i) {
        p->Raise(PlayerCommandes::Move);
        Frames(1);
    }
    EXPECT_EQ(p->PlayerState, PlayerStates::Run);
    EXPECT_NEAR(p->myrigidbody->velocity.x, 10.0f, 0.01f);
    for (int i = 0; i < 40; ++i) {
        p->Raise(PlayerCommandes::Move);
        p->Raise(PlayerCommandes::Sprint);
        Frames(1);
    }
    EXPECT_EQ(p->PlayerState, PlayerStates::Sprint);
    EXPECT_NEAR(p->myrigidbody->velocity.x, 12.5f, 0.01f);
}

TEST_F(MovementTest, RunnerTurnsTowardItsVelocityAtTenRadiansPerSecond) {
    Place(p, {0, 0, 5}, Vec::forward);
    p->MoveDirection = Vec::right;
    p->Raise(PlayerCommandes::Move);
    Frames(1);
    EXPECT_NEAR(Vec::Angle(Vec::forward, p->transform->forward()), 10.0f / 60.0f * Mathf::Rad2Deg,
                1e-3f);
}

TEST_F(MovementTest, TackleCoolDownRunsDownToExactlyZero) {
    p->TackleEnergy = 0.05f;
    Frames(2);
    EXPECT_GT(p->TackleEnergy, 0.0f);
    Frames(2);
    EXPECT_EQ(p->TackleEnergy, 0.0f);
}

// ---- The human's aim
// ------------------------------------------------------------------------------

TEST_F(MovementTest, HumanAimMeetsTheGoalLinePulledTowardTheCentre) {
    Player* h = P(1, 1);  // team 1 attacks toward -x, at the goal centre (-32, 0, 0)
    const Vector3 pos(-10, 0, 6);
    h->ShotPower = 0.5f;
    Place(h, pos, Vec::forward);  // exactly across
    h->UpdateShotAim();
    EXPECT_EQ(h->ShotTarget, Vector3(-32, 0, 0));
    Place(h, pos, Vec::right);  // away from the goal
    h->UpdateShotAim();
    EXPECT_EQ(h->ShotTarget, Vector3(-32, 0, 0));

    Vector3 f = Vec::Normalize(Vector3(-0.2f, 0, 1));  // across, slightly toward the goal end
    Place(h, pos, f);
    h->UpdateShotAim();
    f = h->transform->forward();
    float t = std::fabs((-32 - pos.x) / f.x);
    EXPECT_NEAR(h->ShotTarget.x, -32.0f, 1e-3f);
    EXPECT_NEAR(h->ShotTarget.z, 0.3f * (pos.z + t * f.z), 1e-3f);
    EXPECT_GT(h->ShotTarget.z, 30.0f);  // far wide
    EXPECT_EQ(h->ShotDirection, h->ShotTarget + Vector3(0, 1.5f, 0) - ball->transform->position());
}

// ---- Head look
// ------------------------------------------------------------------------------------

TEST_F(MovementTest, HeadFollowsABallInFrontOnly) {
    Place(p, {0, 0, 5}, Vec::forward);
    PlaceBall({0, 1.0f, 12});
    Frames(1);
    Vector3 toBall = Vec::Normalize(ball->transform->position() - p->HeadBone->position());
    EXPECT_GT(Vec::Dot(p->HeadBone->forward(), toBall), 0.999f);

    PlaceBall({0.5f, 1.0f, -3});  // behind the player: no looking over the shoulder
    Frames(1);
    toBall = Vec::Normalize(ball->transform->position() - p->HeadBone->position());
    EXPECT_LT(Vec::Dot(p->HeadBone->forward(), toBall), 0.5f);
}

}  // namespace
