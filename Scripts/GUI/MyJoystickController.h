// MyJoystickController: click handlers for retained-UI action buttons.
#pragma once
#include "core/Component.h"

/// Click handlers meant for retained-UI buttons. They only look at whether the matching key went
/// down this frame; the match's real on-screen controls are Joystick and JoystickButton.
class MyJoystickController : public Component {
public:
    void OnShootButtonClicked();
    void OnPassButtonClicked();
    void OnChangePlayerButtonClicked();
};
