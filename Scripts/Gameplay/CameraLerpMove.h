#pragma once
#include "core/Component.h"
#include "core/Math.h"

/// A second camera component kept for scenes that carry it. Its flight fields are authored but
/// none of its operations move the camera.
class CameraLerpMove : public Component {
public:
    Vector3 LastCameraPos{0, 0, 0};
    Quaternion LastCameraRot{1, 0, 0, 0};
    Transform* NextCameraPoint = nullptr;
    Vector3 CameraPos{0, 0, 0};
    float CameraLerp = 0.0f;
    bool CameraMove = false;
    float CameraArc = 0.0f;

    void Start() override {}
    void Update() override {}
    void StartCameraMove(Transform* /*nextP*/) {}
};
