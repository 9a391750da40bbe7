#pragma once
#include "Gameplay/MatchEnums.h"
#include "core/Component.h"
#include "core/Math.h"

/// The match camera. Flies between the field's camera points with a gentle bob, sways slowly when
/// idle, and leaves the ball-following framing to GameControl (which runs it after every frame).
class GameCamera : public Component {
public:
    Vector3 LastCameraPosition{0, 0, 0};        ///< position when the current flight started
    Quaternion LastCameraRotation{1, 0, 0, 0};  ///< rotation when the current flight started
    Transform* NextCameraState = nullptr;       ///< camera point the flight goes to
    Vector3 CameraPos{0, 0, 0};                 ///< flight position without the bob
    float CameraLerp = 0.0f;  ///< flight progress, 0 at the start, >= 1 at the end
    float CameraArc = 0.0f;   ///< rad, phase of the bob and of the idle sway; never reset
    CameraStates CameraState = CameraStates::Free;
    float CameraSpeed =
        1.0f;  ///< flight progress per second: a flight lasts 1 / CameraSpeed seconds

    void Start() override;
    void Update() override;

    /// Flies from the current pose to `nextP` in 1 / `spd` seconds.
    void StartCameraMove(Transform* nextP, float spd);

private:
    void MoveToPointStep();
    void FreeStep();
};
