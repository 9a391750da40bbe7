#include "GameCamera.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"

void GameCamera::Start() {
    CameraPos = transform->position();
}

void GameCamera::Update() {
    switch (CameraState) {
        case CameraStates::MoveToPoint:
            MoveToPointStep();
            break;
        case CameraStates::Free:
            FreeStep();
            break;
        case CameraStates::FollowBall:
            break;  // GameControl frames the ball after the frame
    }
}

void GameCamera::StartCameraMove(Transform* nextP, float spd) {
    CameraSpeed = spd;
    CameraState = CameraStates::MoveToPoint;
    CameraLerp = 0.0f;
    LastCameraPosition = transform->position();
    LastCameraRotation = transform->rotation();
    NextCameraState = nextP;
}

void GameCamera::MoveToPointStep() {
    CameraLerp += CameraSpeed * Time::deltaTime;
    // Frame-by-frame float sums land a hair below 1 after exactly 1 / CameraSpeed seconds; that
    // counts as arrived, so a 0.2 flight ends with the 5-second goal pause and not a frame later.
    if (CameraLerp < 1.0f && CameraLerp > 1.0f - 1e-5f) CameraLerp = 1.0f;
    CameraArc += Time::deltaTime;
    float t = Mathf::Clamp01(CameraLerp);
    Vector3 targetPos = NextCameraState ? NextCameraState->position() : LastCameraPosition;
    Quaternion targetRot = NextCameraState ? NextCameraState->rotation() : LastCameraRotation;
    CameraPos = LastCameraPosition + (targetPos - LastCameraPosition) * t;
    // A 0.2 m circle in the vertical plane of the view, so the flight feels hand-held.
    Vector3 bob = Vector3(0, 0.2f * std::sin(CameraArc), 0) +
                  0.2f * std::cos(CameraArc) * transform->forward();
    transform->SetPosition(CameraPos + bob);
    transform->SetRotation(Quat::Lerp(LastCameraRotation, targetRot, t));
    if (CameraLerp >= 1.0f) CameraState = CameraStates::Free;
}

void GameCamera::FreeStep() {
    CameraArc += 0.2f * Time::deltaTime;
    transform->SetRotation(Quat::AngleAxis(30.0f * std::sin(CameraArc), Vec::up));
}
