// Joystick: the match's floating on-screen stick on the left half of the screen.
#pragma once
#include "core/Component.h"
#include "core/Math.h"

class JoystickButton;
class Texture2D;

/// The match's on-screen joystick; GameControl shows and hides its object. A finger landing on
/// the left half of the screen moves the base there and steers; the base stays where the finger
/// was lifted. Screen positions are pixels from the top left, y down.
class Joystick : public Component {
public:
    Joystick() { GeneralJoystick = this; }
    ~Joystick() override {
        if (GeneralJoystick == this) GeneralJoystick = nullptr;
    }

    Texture2D* StickImage = nullptr;      ///< knob image
    Texture2D* StickBackImage = nullptr;  ///< base image
    Vector2 Size{0.3f, 0.3f};             ///< knob size, fractions of the screen height
    Vector2 BackSize{0.4f, 0.4f};         ///< base size, fractions of the screen height
    Vector2 FinalSize{0, 0};              ///< px, knob size
    Vector2 FinalBackSize{0, 0};          ///< px, base size
    Vector2 Position{0, 0};               ///< px, knob centre
    Vector2 FinalBackPosition{0, 0};      ///< px, base centre
    Vector2 StickOffset{0, 0};            ///< output deflection, length <= 1, y up
    float StickMaxRadius = 0.0f;          ///< px of deflection for full output
    JoystickButton* ButtonA = nullptr;    ///< slot 0: pass / tackle
    JoystickButton* ButtonB = nullptr;    ///< slot 1: dribble / switch player
    JoystickButton* ButtonC = nullptr;    ///< slot 2: shoot
    JoystickButton* ButtonD = nullptr;    ///< slot 3: sprint
    static inline Joystick* GeneralJoystick = nullptr;
    bool isTouching = false;  ///< a finger is being tracked
    int touchId = -1;         ///< finger id of the tracked touch; -1 when none

private:
    Vector2 laidOutFor_{0, 0};  // px, the screen size of the last layout

    /// Sizes from the screen height; the base rests in the bottom-left corner.
    void Start() override;
    /// Sizes from the current screen; after a resize the base and knob keep their place as
    /// fractions of the screen, so the stick is never cut off. Run in every update and GUI pass.
    void Layout();
    void Update() override;
    /// A hidden stick reports no deflection, so the sampler never reads a stale one.
    void OnDisable() override;
    void OnGUI() override;
};
