#pragma once
#include "core/Component.h"

/// Floating "+N" coin label. When it expires it credits its amount once more, on top of the
/// award that created it, so every award pays twice.
class ScorePointText : public Component {
public:
    float deltaY = 0.0f;  ///< life counter, falls by the frame time; also a pixel offset upwards
    int Score = 0;        ///< the coin amount

    void Update() override;
    void OnGUI() override;

private:
    bool credited = false;
};
