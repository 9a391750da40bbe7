#pragma once
#include "core/Component.h"

class Animation;

/// The head of a footballer: starts its own slow idle loop when it first runs.
class PlayerHead : public Component {
public:
    Animation* Anim = nullptr;     ///< the head's own clip set, with "HeadLoop1"
    Transform* cameraT = nullptr;  ///< the main camera, found by tag at start

    void Start() override;
};
