#pragma once
// The school lobby of the "MainMenu" scene: its retained-UI panels with the lobby controller and
// visual state machine, and the classroom the character walks through.

/// The lobby's canvas, panels, buttons, lock markers, labels and the UIManager.
void BuildLobby();
/// The 3D classroom with its desks, blackboard, windows, door trigger and the two characters.
void BuildClassroom();
