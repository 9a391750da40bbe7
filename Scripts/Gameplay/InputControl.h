// InputControl: the human's input sampler, read by a team and by its human-controlled player.
#pragma once
#include <array>

#include "Gameplay/MatchEnums.h"
#include "core/Math.h"

/// Samples the keyboard or the on-screen controls for a human team or player. Button slots:
/// 0 pass / tackle (Z, ButtonA), 1 dribble / switch player (X, ButtonB), 2 shoot (C, ButtonC),
/// 3 sprint (D, ButtonD); the keys are the defaults of ControlBindings, which the player can
/// change, and each slot also answers its bound pad button. The second human of a two-player match
/// (Joy2) has a key set of its own: I J K L move, U pass / tackle, O dribble / switch, P shoot, Y
/// sprint.
class InputControl {
public:
    std::array<bool, 4> ButtonPressed{};  ///< per slot: went down this frame
    std::array<bool, 4> ButtonDown{};     ///< per slot: held
    Vector3 MoveDirection{0, 0, 0};       ///< horizontal, unit length or zero

    /// Touch samples the on-screen controls, Keyboard the keys, Joy2 the second human's keys; any
    /// other type leaves the sampler untouched.
    void UpdateControl(ControlInputTypes type);
    /// The bound run keys (and the pad's stick) and the four bound slot keys and pad buttons.
    void UpdateKeyboard();
    /// The second human's keys: I/K/J/L as up/down/left/right, U, O, P, Y as the four slots.
    void UpdateSecondKeys();
    /// Joystick::GeneralJoystick's deflection and its four buttons; no joystick reads as no input.
    void UpdateTouch();
};
