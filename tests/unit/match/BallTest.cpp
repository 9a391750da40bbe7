// The ball: landing prediction and marker, launch velocities, contacts, attachment, power-ups.
#include <cmath>

#include "Gameplay/Player.h"
#include "MatchFixture.h"
#include "audio/AudioSource.h"
#include "physics/Collision.h"
#include "render/ParticleSystem.h"

namespace {
// Where the landing marker is parked while hidden: it is moved far below the ground, and the
// checks compare its position with this one.
const Vector3 kHidden{0, -20, 0};

class BallTest : public MatchTest {};

// The marker needs a ball that is not kinematic, has no owner and would land faster than 10 m/s.
// The high ball lands at sqrt(25 + 196.2) = 14.9 m/s and shows it; the lob reaches only sqrt(16 +
// 58.9) = 8.7 and does not.
TEST_F(BallTest, LandingMarkerShowsOnlyForAFreeHighBall) {
    struct Case {
        const char* name;
        Vector3 position, velocity;
        bool kinematic, owned, shown;
    };
    const Case cases[] = {
        {"rolling on the ground", {0, 0.22f, 0}, {8, 0, 3}, false, false, false},
        {"high and free", {0, 10, 0}, {5, 5, 0}, false, false, true},
        {"high and owned", {0, 10, 0}, {5, 5, 0}, false, true, false},
        {"held (kinematic)", {0, 10, 0}, {5, 5, 0}, true, false, false},
        {"lob landing slower than 10 m/s", {0, 3, 0}, {0, 4, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildBareMatch();
        // A value none of the cases would predict, so finding it unchanged after the frame proves
        // that a kinematic ball skips the prediction.
        ball->LandPosition = Vector3(7, 0, 7);
        PlaceBall(c.position, c.velocity);
        body->isKinematic = c.kinematic;
        if (c.owned) ball->Owner = game->MainCamera;  // any object: "somebody owns it"
        Frames(1);
        Vector3 marker = game->LandPoint->position();
        if (c.shown) {
            // LandVelocity = -sqrt(5^2 + 2 * 9.81 * 10), time to land = (LandVelocity - 5) / -9.81
            float lv = -std::sqrt(25.0f + 2.0f * 9.81f * 10.0f);
            // About 19.87 / 9.81 = 2.03 s, which puts the marker near x = 10.13.
            float t = (lv - 5.0f) / -9.81f;
            EXPECT_NEAR(ball->LandVelocity, lv, 1e-3f);
            EXPECT_NEAR(marker.x, 5.0f * t, 1e-3f);
            EXPECT_EQ(marker.y, 0.05f);
            EXPECT_EQ(ball->LandPosition.y, 0.0f);
        } else {
            EXPECT_EQ(marker, kHidden);
        }
        if (c.kinematic) {
            EXPECT_EQ(ball->LandPosition, Vector3(7, 0, 7));  // the last prediction stays
        }
    }
}

// A fall from 0.22 to the plane y = 0 takes about 0.21 s, so the ball lands near (2.27, 1.58). It
// arrives at about 2.1 m/s, under the marker's limit of 10.
TEST_F(BallTest, RollingBallLandsJustAheadOfItself) {
    BuildBareMatch();
    PlaceBall({1, 0.22f, 2}, {6, 0, -2});
    Vector3 land = ball->CalculateLandingPosition();
    float t = std::sqrt(2.0f * 0.22f / 9.81f);
    EXPECT_NEAR(land.x, 1 + 6 * t, 1e-4f);
    EXPECT_NEAR(land.z, 2 - 2 * t, 1e-4f);
    EXPECT_GT(ball->LandVelocity, -10.0f);
}

// At y = -0.5 with no vertical speed the term under the root is 2 * 9.81 * -0.5 = -9.81, whose
// plain square root would be NaN. The prediction must give a landing speed of 0 instead.
TEST_F(BallTest, BallBelowTheLandingPlaneStillPredictsANumber) {
    BuildBareMatch();
    PlaceBall({1, -0.5f, 2}, {3, 0, 0});
    Vector3 land = ball->CalculateLandingPosition();
    EXPECT_TRUE(Vec::IsFinite(land));
    EXPECT_EQ(ball->LandVelocity, 0.0f);
}

// With a given V0 the vertical speed is |V0| and the flight lasts 2 * |V0| / g. For 20 that is
// about 4.08 s, so a target 20 away needs a horizontal speed of about 4.9.
TEST_F(BallTest, VelocityToLandOnPoint) {
    BuildBareMatch();
    PlaceBall({0, 0.22f, 0});
    const float g = 9.81f;
    struct Case {
        Vector3 target;
        float v0;
        Vector3 expected;
    };
    const Vector3 up{0, 10, 0};
    float d = std::sqrt(20.0f * 20.0f + 0.22f * 0.22f);  // the full 3-D distance sets the speed
    float s = d / (2 * 20.0f / g);
    const Case cases[] = {
        {{20, 0, 0}, 20, {s, 20, 0}},
        {{0, 0.22f, 20}, 20, {0, 20, 20.0f / (40.0f / g)}},
        {up, 20, {0, 20, 0}},           // straight above: purely vertical
        {{0, -3, 0}, -15, {0, 15, 0}},  // straight below, negative speed: still up at |V0|
    };
    for (const Case& c : cases) {
        Vector3 v = ball->CalculateVelocityToLandOnPoint(c.target, c.v0);
        EXPECT_LT(Vec::Distance(v, c.expected), 1e-3f) << v.x << " " << v.y << " " << v.z;
    }
    // Without V0 the horizontal speed is fixed at 20 and the height follows from the distance: 40
    // units take 2 s, half of it rising, so the upward speed is 9.81.
    Vector3 fixed = ball->CalculateVelocityToLandOnPoint(Vector3(0, 0.22f, 40));
    EXPECT_NEAR(fixed.z, 20.0f, 1e-4f);
    EXPECT_NEAR(fixed.y, (40.0f / 20.0f) * g * 0.5f, 1e-3f);
}

// The volume is the contact speed divided by 50, capped at 1: 10 gives 0.2, 40 gives 0.8 and 80
// gives 1.
TEST_F(BallTest, ContactSoundUpdatesAtMostEveryThirdOfASecond) {
    BuildBareMatch();
    AudioSource* sound = ball->sound();
    ASSERT_NE(sound, nullptr);
    // Differs from every volume expected below, so the first 0.2 can only come from the contact.
    sound->volume = 0.5f;
    Frames(60);
    auto hit = [&](float speed) {
        Collision c;
        c.gameObject = game->MainCamera;
        c.relativeVelocity = {0, speed, 0};
        ball->OnCollisionEnter(c);
    };
    hit(10);
    EXPECT_FLOAT_EQ(float(sound->volume), 0.2f);
    Frames(10);
    hit(40);  // inside the window
    EXPECT_FLOAT_EQ(float(sound->volume), 0.2f);
    Frames(10);  // 20 frames = 0.33 s after the first
    hit(2);      // too slow: no change, but it opens a new window
    EXPECT_FLOAT_EQ(float(sound->volume), 0.2f);
    // Only 0.2 s after the slow hit but 0.53 s after the first one, so the ignored contact shows
    // that the slow hit restarted the window. Ten more frames make it 0.37 s and the next hit
    // counts.
    Frames(12);
    hit(40);
    EXPECT_FLOAT_EQ(float(sound->volume), 0.2f);
    Frames(10);
    hit(40);
    EXPECT_FLOAT_EQ(float(sound->volume), 0.8f);
    Frames(20);
    hit(80);  // loud contacts cap at full volume
    EXPECT_FLOAT_EQ(float(sound->volume), 1.0f);
}

// The handler is called directly and no frame runs afterwards, so the velocity change checked here
// is the handler's own. Outside play both the last player and the velocity stay as they were.
TEST_F(BallTest, PlayerContactCountsOnlyDuringPlay) {
    for (GameStates state : {GameStates::Play, GameStates::ReadyToStart}) {
        SCOPED_TRACE(ToString(state));
        BuildBareMatch(state);
        GameObject* someone = GameObject::Create("Someone");
        someone->tag = "Player";
        PlaceBall({0, 0.22f, 0}, {10, 0, 0});
        Collision c;
        c.gameObject = someone;
        ball->OnCollisionEnter(c);
        bool play = state == GameStates::Play;
        EXPECT_EQ(ball->LastPlayer, play ? someone : nullptr);
        Vector3 v = body->velocity;
        EXPECT_NEAR(v.x, play ? 10.1f : 10.0f, 1e-4f);
        EXPECT_NEAR(v.y, play ? 1.0f : 0.0f, 1e-4f);
    }
}

// With the second argument false the ball turns kinematic and sits on the bone; with true it stays
// a moving body that is pulled towards the bone each frame.
TEST_F(BallTest, AttachHoldsOrDribbles) {
    BuildBareMatch();
    GameObject* go = GameObject::Create("Carrier");
    auto* p = go->AddComponent<Player>();
    p->ControlType = ControlTypes::None;  // a carrier that does nothing of its own
    p->BallBone = GameObject::Create("BallBone", go->transform)->transform;
    p->BallBone->SetPosition({3, 0.2f, 1});

    ball->Attach(p, false, false);
    EXPECT_TRUE(body->isKinematic);
    Frames(1);
    EXPECT_EQ(game->GameBall->transform->position(), Vector3(3, 0.2f, 1));

    ball->Attach(p, true, false);
    EXPECT_FALSE(body->isKinematic);
    // One unit short of the bone and level with it, so the pull acts along x alone: (1 + 5.8) *
    // 0.7 = 4.76.
    PlaceBall({2, 0.2f, 1}, {1, 0, 0});
    ball->Attach(p, true, false);
    Frames(1);
    // v += 5.8 d, then v -= 0.3 v, with d = bone - ball = (1, 0, 0); height untouched
    EXPECT_NEAR(body->velocity.x, (1.0f + 5.8f) * 0.7f, 1e-4f);
    EXPECT_EQ(body->velocity.y, 0.0f);

    ball->Dettach();
    EXPECT_FALSE(ball->AttachEnable);
    EXPECT_FALSE(body->isKinematic);
}

// An effect lasts five seconds from the latest shot, so a second shot at three seconds moves the
// end to eight.
TEST_F(BallTest, TwoPowerUpShotsThreeSecondsApartShowTheEffectForEightSeconds) {
    BuildBareMatch();
    GameObject* fx = game->GameBall->transform->Find("lightning")->gameObject;
    ASSERT_FALSE(fx->activeSelf());
    ball->AddLightning();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->isPlaying());
    Frames(3 * 60);
    ball->AddLightning();
    // Stops two frames before the new end, and the four frames after it cross that end, which
    // leaves a little slack for frame rounding.
    Frames(5 * 60 - 2);
    EXPECT_TRUE(fx->activeSelf());  // the first switch-off was cancelled
    Frames(4);
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(BallTest, EachPowerUpShowsItsOwnEffect) {
    BuildBareMatch();
    struct Case {
        void (Ball::*add)();
        const char* child;
    };
    // Member function pointers let one loop drive all four power-ups. Each pass runs just over
    // five seconds, so an effect has to be off again before the next begins.
    for (Case c :
         {Case{&Ball::AddLightning, "lightning"}, Case{&Ball::AddPowerFallenleaves, "sand"},
          Case{&Ball::AddPowersnow, "snow"}, Case{&Ball::AddPowerTornado, "tornado"}}) {
        GameObject* fx = game->GameBall->transform->Find(c.child)->gameObject;
        (ball->*c.add)();
        EXPECT_TRUE(fx->activeSelf()) << c.child;
        Frames(5 * 60 + 2);
        EXPECT_FALSE(fx->activeSelf()) << c.child;
    }
}
}  // namespace
