#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

class Transform;

/// Widens or moves a character rig's shoulders: offsets applied over the animation every frame.
class BoneAdjuster : public Component {
public:
    // Bones live and die with the rig they belong to, which carries this component.
    Transform* leftShoulder = nullptr;
    Transform* rightShoulder = nullptr;
    float shoulderWidth = 0.1f;    ///< added to the left bone's local z, taken from the right's
    float shoulderForward = 0.0f;  ///< added to both bones' local y
    float shoulderUpDown = 0.0f;   ///< added to both bones' local x
    std::vector<Vector3> originalPositions;
    std::vector<Transform*> shoulders;

    void Start() override;
    void LateUpdate() override;
};
