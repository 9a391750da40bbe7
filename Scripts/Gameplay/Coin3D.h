// Coin3D: a coin model spinning about its own axis.
#pragma once
#include "core/Component.h"

/// Spins `Coin` about its own z axis at 300 degrees per second of game time.
class Coin3D : public Component {
public:
    Transform* Coin = nullptr;

    static constexpr float kDegreesPerSecond = 300.0f;

    void Update() override;
};
