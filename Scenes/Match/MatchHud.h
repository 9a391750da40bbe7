#pragma once
// The match's heads-up display and touch controls.

/// Score bar and clock, picture texts, floating coin labels, the screen fader, the floating
/// joystick and its four action buttons.
void BuildHud();
/// Only what the match controller drives: a fader and a touch-control root, without art.
void BuildBareHud();
