// MatchText: a picture text shown for a few seconds (after a goal, before another cup period).
#pragma once
#include "core/Component.h"
#include "core/Math.h"

class Texture2D;

/// A picture centred on Position for 4 seconds of match time, then removed.
class MatchText : public Component {
public:
    Texture2D* Image = nullptr;
    Vector2 Position{0.5f, 0.5f};  ///< centre, fractions of the screen width and height
    Vector2 Size{0.5f, 0.2f};      ///< fractions of the screen width and height
    float StartTime = 0.0f;        ///< s, engine time the text appeared

    static constexpr float kLifetime = 4.0f;  ///< s

    void Start() override;
    void OnGUI() override;
};
