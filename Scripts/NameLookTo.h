#pragma once
#include "core/Component.h"
#include "core/Coroutine.h"
#include "core/Object.h"

class Camera;
class Transform;

/// A name label that keeps facing the camera, turned ten times a second rather than every frame.
class NameLookTo : public Component {
public:
    Transform* playerName = nullptr;  ///< its own node
    Ref<Camera> mainCamera;

    void Awake() override;
    void Start() override;

private:
    Coroutine LookLoop();
};
