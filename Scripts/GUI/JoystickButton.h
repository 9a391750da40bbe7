// JoystickButton: one of the match's four round on-screen buttons.
#pragma once
#include <string>

#include "ControlBindings.h"
#include "core/Component.h"
#include "core/Math.h"

class Texture2D;

/// A round on-screen button. Any touch inside the circle whose radius is half the button's width
/// holds it, the steering finger included; it shrinks to 70 % while held. Position and size are
/// fractions of the screen width (x) and height (y).
class JoystickButton : public Component {
public:
    Texture2D* ButtonImage = nullptr;
    Vector2 Size{0.24f, 0.24f};       ///< fractions of the screen width and height
    Vector2 FinalSize{0.24f, 0.24f};  ///< the size drawn this frame, fractions
    Vector2 Position{0.6f, 0.79f};    ///< centre, fractions of the screen width and height
    /// The height follows the width in pixels, so the button stays a circle at any window shape.
    bool KeepRound = false;
    bool Hold = false;     ///< a touch is inside the circle
    bool PreHold = false;  ///< held in the previous frame
    bool Pressed = false;  ///< first frame of a hold only

    std::string Caption;        ///< what the button does, shown under it
    std::string DefendCaption;  ///< what it does while the human team defends; empty = Caption
    /// The action doing the same on the keyboard platform; its bound key ("Z") is shown.
    BindAction KeyHint = BindAction::Count;

    void Start() override;
    void Update() override;
    /// A hidden button is not held, so the sampler never reads a stale press.
    void OnDisable() override;
    void OnGUI() override;
    /// Sizes from the current screen (KeepRound); run in every update and GUI pass.
    void Layout();

    /// The caption for the current match: DefendCaption while team 1 is not attacking, and the
    /// key in front of it on the keyboard platform.
    std::string CurrentCaption() const;
};
