/*
 * Turns one frame of keys or on-screen controls into the same outputs, a run direction plus held
 * and pressed flags for four slots, so a reader need not know the device. UpdateControl picks one
 * sampler by type, and each sampler overwrites every slot and the direction, so nothing from the
 * frame before lingers. With None or Joy1 no sampler runs and the last values stay.
 */
#include "InputControl.h"

#include "ControlBindings.h"
#include "GUI/Joystick.h"
#include "GUI/JoystickButton.h"
#include "input/Input.h"

void InputControl::UpdateControl(ControlInputTypes type) {
    if (type == ControlInputTypes::Touch)
        UpdateTouch();
    else if (type == ControlInputTypes::Keyboard)
        UpdateKeyboard();
    else if (type == ControlInputTypes::Joy2)
        UpdateSecondKeys();
}

void InputControl::UpdateSecondKeys() {
    // Opposite keys cancel: with both held the result is 1 - 1 = 0.
    auto axis = [](KeyCode minus, KeyCode plus) {
        return (Input::GetKey(plus) ? 1.0f : 0.0f) - (Input::GetKey(minus) ? 1.0f : 0.0f);
    };
    MoveDirection =
        Vec::Normalize(Vector3(axis(KeyCode::J, KeyCode::L), 0, axis(KeyCode::K, KeyCode::I)));
    const KeyCode keys[4] = {KeyCode::U, KeyCode::O, KeyCode::P, KeyCode::Y};
    for (int i = 0; i < 4; ++i) {
        ButtonDown[size_t(i)] = Input::GetKey(keys[i]);
        ButtonPressed[size_t(i)] = Input::GetKeyDown(keys[i]);
    }
}

void InputControl::UpdateKeyboard() {
    using B = ControlBindings;
    MoveDirection = Vec::Normalize(Vector3(B::Horizontal(), 0, B::Vertical()));
    const BindAction slots[4] = {BindAction::Pass, BindAction::Dribble, BindAction::Shoot,
                                 BindAction::Sprint};
    // Nothing reads slot 3's press; it is reported anyway so the dump shows what was pressed.
    for (size_t i = 0; i < 4; ++i) {
        ButtonDown[i] = B::Held(slots[i]);
        ButtonPressed[i] = B::Pressed(slots[i]);
    }
}

void InputControl::UpdateTouch() {
    const Joystick* stick = Joystick::GeneralJoystick;
    Vector2 o = stick ? stick->StickOffset : Vector2(0);
    // Any deflection runs at full speed: only the direction of the stick counts.
    MoveDirection = Vec::Normalize(Vector3(o.x, 0, o.y));
    // Buttons stay null without a stick, and the null tests below then write false to both flags,
    // which also clears a hold left from an earlier frame.
    const JoystickButton* buttons[4] = {nullptr, nullptr, nullptr, nullptr};
    if (stick) {
        buttons[0] = stick->ButtonA;
        buttons[1] = stick->ButtonB;
        buttons[2] = stick->ButtonC;
        buttons[3] = stick->ButtonD;
    }
    for (int i = 0; i < 4; ++i) {
        ButtonDown[i] = buttons[i] && buttons[i]->Hold;
        ButtonPressed[i] = buttons[i] && buttons[i]->Pressed;
    }
}
