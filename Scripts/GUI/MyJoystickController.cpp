#include "MyJoystickController.h"

#include "input/Input.h"

// The keys are read and the answers dropped: the buttons act through the keyboard sampler.
void MyJoystickController::OnShootButtonClicked() {
    (void)Input::GetKeyDown(KeyCode::C);
}
void MyJoystickController::OnPassButtonClicked() {
    (void)Input::GetKeyDown(KeyCode::Z);
}
void MyJoystickController::OnChangePlayerButtonClicked() {
    (void)Input::GetKeyDown(KeyCode::X);
}
