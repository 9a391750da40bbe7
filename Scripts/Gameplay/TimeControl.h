#pragma once
#include "core/Component.h"

/// Keeps the last non-zero frame time, so animated menu buttons keep moving while the match is
/// frozen at time scale 0.
class TimeControl : public Component {
public:
    static inline float Delta = 0.0f;  ///< s, the last non-zero frame time
    void Update() override;
};
