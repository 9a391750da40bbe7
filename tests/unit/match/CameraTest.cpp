// The camera's flights, its idle sway and the ball-following framing.
#include <cmath>

#include "MatchFixture.h"

namespace {
// Runs the camera in two settings. The flight and sway tests put a lone GameCamera in an otherwise
// bare scene, start a flight with StartCameraMove and step frames at 60 per second. The framing
// tests build a bare match, switch the camera to FollowBall and read the target, distance and
// position that GameControl derives from the ball. Expected values are recomputed here from the
// same formulas, so the numbers in the tests must change together with the camera's constants.
class CameraTest : public MatchTest {
protected:
    // Each call loads a new scene and overwrites both cam and target, so pointers from an earlier
    // call must not be kept. The target is pitched by 20 degrees and turned by 40, which lets the
    // tests see whether a flight takes over the rotation and whether the sway drops the pitch.
    GameCamera* LoneCamera(const Vector3& from) {
        LoadScene("Camera", [&] {
            GameObject* go = GameObject::Create("Main Camera");
            go->transform->SetPosition(from);
            cam = go->AddComponent<GameCamera>();
            target = GameObject::Create("Point")->transform;
            target->SetPositionAndRotation({10, 5, -10}, Quat::Euler(20, 40, 0));
        });
        return cam;
    }
    GameCamera* cam = nullptr;
    Transform* target = nullptr;
};

TEST_F(CameraTest, FlightLastsOneOverItsSpeed) {
    for (float speed : {0.1f, 0.2f, 0.4f}) {
        SCOPED_TRACE(speed);
        LoneCamera({0, 3, -20});
        cam->StartCameraMove(target, speed);
        // Speed is the share of the flight covered per second: 0.1, 0.2 and 0.4 give 600, 300 and
        // 150 frames. Rounding absorbs the inexact float quotient.
        int expected = int(std::lround(60.0f / speed));
        // Stopping one frame short pins the landing to a single frame: still flying now, free
        // after the next.
        Frames(expected - 1);
        EXPECT_EQ(cam->CameraState, CameraStates::MoveToPoint);
        Frames(1);
        EXPECT_EQ(cam->CameraState, CameraStates::Free);
        EXPECT_GE(cam->CameraLerp, 1.0f);
        EXPECT_EQ(cam->CameraPos, target->position());  // the bob rides on top of the exact point
        EXPECT_LT(Quat::Angle(cam->transform->rotation(), target->rotation()), 0.01f);
    }
}

TEST_F(CameraTest, FlightBobsOnASmallCircleAndBlendsTheRotation) {
    LoneCamera({0, 3, -20});
    cam->StartCameraMove(target, 0.2f);
    // 150 frames are 2.5 s, and 2.5 x 0.2 puts the flight at its midpoint.
    Frames(150);
    float t = cam->CameraLerp;
    EXPECT_NEAR(t, 0.5f, 1e-3f);
    // Uses the camera's own progress instead of 0.5, so the summed rounding of 150 steps does not
    // count as a position error.
    Vector3 mid = Vec::Lerp(Vector3(0, 3, -20), target->position(), t);
    EXPECT_LT(Vec::Distance(cam->CameraPos, mid), 1e-4f);
    float bob = Vec::Distance(cam->transform->position(), cam->CameraPos);
    EXPECT_NEAR(bob, 0.2f,
                0.05f);  // 0.2 up-down plus 0.2 along the view, never more than 0.2 * sqrt 2
    EXPECT_LE(bob, 0.2f * std::sqrt(2.0f) + 1e-4f);
    // The blend starts from identity because LoneCamera sets only a position.
    Quaternion half = Quat::Lerp(Quat::identity, target->rotation(), t);
    EXPECT_LT(Quat::Angle(cam->transform->rotation(), half), 0.5f);
}

TEST_F(CameraTest, NewFlightStartsFromTheCurrentPose) {
    LoneCamera({0, 3, -20});
    cam->StartCameraMove(target, 0.2f);
    Frames(100);
    float arc = cam->CameraArc;
    // Taken from the transform, bob included, and not from CameraPos. Starting the new flight at
    // the visible position avoids a jump. No frame runs before the checks, so they can be exact.
    Vector3 here = cam->transform->position();
    cam->StartCameraMove(target, 1.0f);
    EXPECT_EQ(cam->LastCameraPosition, here);
    EXPECT_EQ(cam->CameraLerp, 0.0f);
    EXPECT_EQ(cam->CameraArc, arc);  // the phase runs on
    EXPECT_EQ(cam->CameraSpeed, 1.0f);
}

TEST_F(CameraTest, IdleCameraSwaysThirtyDegreesAroundWorldForward) {
    LoneCamera({0, 3, -20});
    cam->StartCameraMove(target, 1.0f);
    Frames(60);
    ASSERT_EQ(cam->CameraState, CameraStates::Free);
    Vector3 pos = cam->transform->position();
    float maxYaw = 0;
    // 32 seconds of sway, enough to reach the peak that the check after the loop asks for.
    for (int i = 0; i < 60 * 32; ++i) {
        Frames(1);
        Vector3 f = cam->transform->forward();
        EXPECT_NEAR(f.y, 0.0f, 1e-5f);  // the pitch of the camera point is gone
        // Yaw measured from world +z: a forward of (0.5, 0, 0.866) gives 30 degrees.
        float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        EXPECT_NEAR(yaw, 30.0f * std::sin(cam->CameraArc), 1e-3f);
        maxYaw = std::max(maxYaw, std::fabs(yaw));
    }
    EXPECT_NEAR(maxYaw, 30.0f, 0.05f);
    EXPECT_EQ(cam->transform->position(), pos);
}

// ---- Framing, run by GameControl after the frame while the camera follows the ball ----

TEST_F(CameraTest, TargetIsDraggedAtTwoMetresThenEasesIn) {
    BuildBareMatch(GameStates::ReadyToStart);
    game->MainCameraClass->CameraState = CameraStates::FollowBall;
    // At the ball's height, so the 10 m gap lies along x alone and the drag to 2 m must leave the
    // target at x = 10 - 2 = 8.
    game->CameraTarget = Vector3(0, 0.22f, 0);
    PlaceBall({10, 0.22f, 0});
    Frames(1);
    EXPECT_NEAR(Vec::Distance(game->CameraTarget, game->GameBall->transform->position()), 2.0f,
                1e-4f);
    EXPECT_NEAR(game->CameraTarget.x, 8.0f, 1e-4f);
    Vector3 before = game->CameraTarget;
    Frames(1);  // within 2 m: 2 x frame time of the way
    Vector3 b = game->GameBall->transform->position();
    Vector3 expected = before + (b - before) * (2.0f * Time::kFrameSeconds);
    EXPECT_LT(Vec::Distance(game->CameraTarget, expected), 1e-4f);
}

TEST_F(CameraTest, CameraNeverBacksPastTheZLimit) {
    BuildBareMatch(GameStates::Play);
    game->MainCameraClass->CameraState = CameraStates::FollowBall;
    PlaceBall({6, 0.22f, -18});
    // The target already sits on the ball, so the drag adds nothing.
    game->CameraTarget = Vector3(6, 0.22f, -18);
    Frames(1);
    Vector3 cam = game->MainCamera->transform->position();
    EXPECT_EQ(cam.z, -20.0f);
    // CameraFinalPosition keeps the unclamped wish; only the transform stops at -20.
    EXPECT_LT(game->CameraFinalPosition.z, -20.0f);
    Vector3 e = Vec::Normalize(game->CameraTarget - cam);
    Vector3 f = game->MainCamera->transform->forward();
    Vector3 want = Vec::Normalize(Vector3(0.5f * e.x, e.y, e.z));
    EXPECT_LT(Vec::Distance(f, want), 1e-4f);  // steeper, and only half the sideways turn
}

TEST_F(CameraTest, ZoomEasesTowardTheStatesFactor) {
    BuildBareMatch(GameStates::ReadyToStart);
    game->MainCameraClass->CameraState = CameraStates::FollowBall;
    PlaceBall({0, 0.22f, 0});
    float f = game->FinalCameraDistanceFactor;
    ASSERT_EQ(f, 1.0f);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // One easing step covers 2/60 of the remaining way: the first goes from 1.0 to about
        // 0.983, and after 120 frames the factor is near 0.509.
        f += 2.0f * Time::kFrameSeconds * (0.5f - f);
        ASSERT_NEAR(game->FinalCameraDistanceFactor, f, 1e-5f);
    }
    game->GameState = GameStates::Play;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        f += 2.0f * Time::kFrameSeconds * (1.0f - f);
        ASSERT_NEAR(game->FinalCameraDistanceFactor, f, 1e-5f);
    }
    Vector3 expected = game->CameraTarget + game->CameraOffset * (f * game->CameraDistance);
    EXPECT_LT(Vec::Distance(game->CameraFinalPosition, expected), 1e-4f);
}

TEST_F(CameraTest, ZoomHoldsDuringTheGoalFlight) {
    BuildBareMatch(GameStates::Play);
    game->MainCameraClass->CameraState = CameraStates::FollowBall;
    PlaceBall({0, 0.22f, 0});
    Frames(30);
    PlaceBall({-33, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(game->GameState, GameStates::Goal);
    float f = game->FinalCameraDistanceFactor;
    // 200 frames stay within the 300-frame goal pause, so the match is still in Goal when the
    // factor is compared.
    Frames(200);
    EXPECT_EQ(game->FinalCameraDistanceFactor, f);
}
}  // namespace
