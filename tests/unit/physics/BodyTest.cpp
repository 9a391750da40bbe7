// Rigid bodies: bouncing, resting, kinematic toggles, teleports, pausing and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsFixture.h"

namespace {

// Small scenes are built inside LoadScene, run forward with Frames, and read back through
// transforms, velocities and the contacts a Recorder has noted. Frames stand for time here: the
// expected values count on one physics step of 1/60 s per frame. Body pointers are taken inside
// the scene's setup and used until the next LoadScene. Expected numbers come from plain mechanics,
// with tolerances where the solver only comes near them and exact equality where a pose must not
// change at all.
class BodyTest : public PhysicsTest {};

class BodyBounceTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// A ball falling from height h lands at sqrt(2gh), leaves at e times that speed and so rises to e
// * e * h. From 4 m that is 1 m for e = 0.5 and 2.56 m for e = 0.8.
TEST_P(BodyBounceTest, DroppedBallReboundsByBouncinessSquaredAndComesToRest) {
    const float e = GetParam();
    const float r = 0.25f, dropHeight = 4.0f;  // of the ball's bottom above the ground
    Rigidbody* ball = nullptr;
    LoadScene("S", [&] {
        Ground(e);
        ball = Ball({0, dropHeight + r, 0}, r, e);  // both sides e: the average is e
    });
    Recorder* rec = Rec(ball);

    // First rebound: highest point after the velocity turned upward.
    bool rising = false;
    // A negative apex means "not found yet"; it ends the loop once set, and after 600 frames
    // without a rebound it fails the check below.
    float apex = -1;
    for (int f = 0; f < 600 && apex < 0; ++f) {
        Frames(1);
        float vy = ball->velocity.y;
        if (!rising && vy > 0) rising = true;
        // The first frame whose velocity is no longer upward marks the top. The radius is taken
        // off because the drop height was measured from the ball's bottom.
        if (rising && vy <= 0) apex = ball->transform->position().y - r;
    }
    ASSERT_GT(apex, 0) << "the ball never bounced back";
    EXPECT_NEAR(apex / dropHeight, e * e, 0.08f)
        << "rebound height ratio should be about bounciness^2";
    ASSERT_FALSE(rec->collisions.empty());
    EXPECT_EQ(rec->collisions[0].other, "Ground");
    // The impact speed from 4 m is sqrt(2 * 9.81 * 4), about 8.86 m/s.
    EXPECT_NEAR(Vec::Magnitude(rec->collisions[0].relativeVelocity),
                std::sqrt(2 * 9.81f * dropHeight), 0.4f)
        << "the first contact reports the impact speed";
    // The relative velocity is the other body's as seen from the ball, so falling onto still
    // ground gives a positive y.
    EXPECT_GT(rec->collisions[0].relativeVelocity.y, 0) << "the ground comes up at the ball";
    EXPECT_GT(rec->collisions[0].normal.y, 0.99f)
        << "the contact normal points from the ground to the ball";

    // Twenty seconds let the ever smaller bounces die out before the ball is expected to rest.
    Frames(60 * 20);
    EXPECT_LT(Vec::Magnitude(ball->velocity), 0.02f);
    EXPECT_NEAR(ball->transform->position().y, r, 0.02f) << "rests on the ground, not in it";
    size_t contacts = rec->collisions.size();
    Frames(120);
    EXPECT_EQ(rec->collisions.size(), contacts) << "a resting contact does not fire again";
}

INSTANTIATE_TEST_SUITE_P(/* no prefix */, BodyBounceTest, ::testing::Values(0.5f, 0.8f),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so 0.5
                             // becomes e50 and 0.8 becomes e80.
                             return "e" + std::to_string(int(info.param * 100));
                         });

TEST_F(BodyTest, KinematicToggleKeepsThePose) {
    Rigidbody* ball = nullptr;
    LoadScene("S", [&] { ball = Ball({1, 3, 2}); });
    Frames(1);
    Vector3 before = ball->transform->position();
    ball->isKinematic = true;
    Frames(30);
    EXPECT_EQ(ball->transform->position(), before) << "a kinematic body does not fall";

    ball->isKinematic = false;
    // Starting from zero velocity, one step of falling moves the ball about 9.81 / 3600 = 0.003 m,
    // well inside the 0.01 allowed below.
    ball->velocity = Vector3(0);
    Frames(1);
    Vector3 after = ball->transform->position();
    EXPECT_NEAR(after.x, before.x, 1e-5f);
    EXPECT_NEAR(after.z, before.z, 1e-5f);
    EXPECT_NEAR(after.y, before.y, 0.01f) << "only one frame of falling";

    // Off and on within one frame, as when a player picks the ball up and drops it at once.
    before = ball->transform->position();
    ball->velocity = Vector3(0);
    ball->isKinematic = true;
    Frames(1);
    ball->isKinematic = false;
    // No frame runs after the switch back, so the pose must be exactly equal: the toggle itself
    // may not move the body.
    EXPECT_EQ(ball->transform->position(), before);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Rigidbody* pusher = nullptr;
    Rigidbody* ball = nullptr;
    LoadScene("S", [&] {
        Ground();
        pusher = Ball({0, 0.5f, 0}, 0.5f);
        pusher->gameObject->name = "Pusher";
        pusher->isKinematic = true;
        ball = Ball({1.2f, 0.25f, 0});
    });
    for (int f = 0; f < 30; ++f) {
        // Thirty moves of 0.05 take the pusher from 0 to 1.5.
        pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform->position().x, 1.5f, 1e-4f);
    // Radii 0.5 and 0.25 with centres 0.25 apart in height touch at about 0.71 sideways, so a ball
    // pushed to the end lies near 2.2 or beyond; 1.9 leaves room for the solver.
    EXPECT_GT(ball->transform->position().x, 1.9f) << "pushed ahead of the kinematic body";
    // A transform set directly must hold as well: the next step may not pull the body back to its
    // old place.
    pusher->transform->SetPosition({-5, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(pusher->transform->position(), Vector3(-5, 0.5f, 0));
}

TEST_F(BodyTest, SettingTheTransformTeleportsAndKeepsVelocity) {
    Rigidbody* ball = nullptr;
    GameObject* wall = nullptr;
    LoadScene("S", [&] {
        ball = Ball({0, 5, 0});
        ball->useGravity = false;
        ball->velocity = {2, 0, 0};
        wall = Box("Wall", {0, 0, 10}, {4, 4, 0.5f});
    });
    Frames(10);
    ball->transform->SetPosition({20, 5, 0});
    Frames(1);
    Vector3 p = ball->transform->position();
    // The step after the teleport starts from the new place with the old velocity: 20 + 2/60,
    // about 20.033.
    EXPECT_NEAR(p.x, 20 + 2.0f / 60, 1e-3f);
    EXPECT_NEAR(ball->velocity.x, 2, 1e-4f);

    // Static colliders follow their Transform too.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, &hit));
    // The wall is 0.5 thick around z = 10, so its near face is at 9.75; after the move to z = 4 it
    // is at 3.75.
    EXPECT_NEAR(hit.distance, 9.75f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject, wall);
    wall->transform->SetPosition({0, 0, 4});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, &hit));
    EXPECT_NEAR(hit.distance, 3.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    // The same ray limited to 3 must miss, since the face is 3.75 away.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3));
}

TEST_F(BodyTest, NothingMovesAndNothingIsSentWhilePaused) {
    Rigidbody* ball = nullptr;
    GameObject* box = nullptr;
    LoadScene("S", [&] {
        Ground();
        ball = Ball({0, 0.3f, 0});
        ball->velocity = {1, -3, 0};
        box = Box("Goal", {5, 1, 0}, {1, 1, 1}, true);
        box->AddComponent<Recorder>();
    });
    Time::timeScale = 0;
    Frames(60);
    // The ball is put at the trigger's very centre, so the overlap is certain, yet nothing may be
    // reported until a step runs.
    ball->transform->SetPosition({5, 1, 0});  // into the trigger while paused
    Frames(60);
    EXPECT_EQ(ball->transform->position(), Vector3(5, 1, 0));
    // The velocity has to survive the pause unchanged, or the ball would resume with a different
    // motion.
    EXPECT_EQ(ball->velocity, Vector3(1, -3, 0));
    EXPECT_TRUE(Rec(ball)->collisions.empty());
    EXPECT_TRUE(Rec(ball)->triggers.empty());
    EXPECT_EQ(system->stepCount(), 0);

    Time::timeScale = 1;
    Frames(1);
    EXPECT_EQ(Rec(box)->triggers.size(), 1u) << "the entry is seen once time runs again";
}

TEST_F(BodyTest, ForcesAndDrag) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 push;
        float expectedVx;
    };
    // With mass 2, an impulse of 4 gives 4 / 2 = 2, while a velocity change of 4 ignores the mass.
    // Force and acceleration act over one step: 60 / 60 = 1 for the latter, again without the
    // mass.
    const Case cases[] = {
        {ForceMode::Impulse, 2, {4, 0, 0}, 2},
        {ForceMode::VelocityChange, 2, {4, 0, 0}, 4},
        {ForceMode::Force, 2, {120, 0, 0}, 1},  // 120 N x 1/60 s / 2 kg
        {ForceMode::Acceleration, 2, {60, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = nullptr;
        LoadScene("S", [&] {
            rb = Ball({0, 5, 0});
            rb->useGravity = false;
            rb->mass = c.mass;
        });
        rb->AddForce(c.push, c.mode);
        EXPECT_EQ(rb->velocity, Vector3(0)) << "applied at the next step";
        Frames(1);
        EXPECT_NEAR(rb->velocity.x, c.expectedVx, 1e-4f) << int(c.mode);
    }
    Rigidbody* rb = nullptr;
    LoadScene("S", [&] {
        rb = Ball({0, 5, 0});
        rb->useGravity = false;
        rb->drag = 6;
        rb->velocity = {10, 0, 0};
    });
    Frames(1);
    // Drag divides the velocity instead of subtracting from it: 10 / 1.1 is about 9.09, where 10 *
    // (1 - 0.1) would give 9. Divided this way, a large drag can never reverse the motion.
    EXPECT_NEAR(rb->velocity.x, 10 / (1 + 6.0f / 60), 1e-4f);
}

TEST_F(BodyTest, SameInputsGiveTheSameTrajectory) {
    // Each run reloads the scene, so the second one starts from newly created bodies with the same
    // inputs.
    auto run = [&] {
        std::vector<Rigidbody*> balls;
        LoadScene("S", [&] {
            Ground(0.3f);
            Box("Post", {2, 1, 0}, {0.2f, 2, 0.2f});
            for (int i = 0; i < 4; ++i) {
                Rigidbody* b = Ball({0.3f * i, 1 + i, 0.1f * i}, 0.25f, 0.6f);
                b->velocity = {3.0f - i, 2, 0.5f * i};
                balls.push_back(b);
            }
        });
        std::vector<Vector3> path;
        for (int f = 0; f < 240; ++f) {
            Frames(1);
            for (Rigidbody* b : balls) path.push_back(b->transform->position());
        }
        return path;
    };
    auto a = run();
    auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // The comparison is exact, with no tolerance, and stops at the first sample that differs,
    // which tells where the two runs part.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "sample " << i;
}

TEST_F(BodyTest, ComponentsCreatedBeforeTheSystemJoinItsWorld) {
    // The engine was given a raw pointer, so the system is taken out of it before being destroyed.
    Engine::Get().RemoveSystem(system.get());
    system.reset();
    Rigidbody* ball = nullptr;
    // The ground and the ball are created while no physics system exists; the one added afterwards
    // has to pick them up.
    LoadScene("S", [&] {
        Ground();
        ball = Ball({0, 2, 0});
    });
    system = std::make_unique<PhysicsSystem>();
    Engine::Get().AddSystem(system.get());
    Frames(120);
    EXPECT_NEAR(ball->transform->position().y, 0.25f, 0.02f);
    // The count is the ground and the ball, each joined once.
    EXPECT_EQ(system->objectCount(), 2);

    LoadScene("T", [] { Ground(); });  // a new scene gets a new world with only its objects
    Frames(1);
    EXPECT_EQ(system->objectCount(), 1);
}

}  // namespace
