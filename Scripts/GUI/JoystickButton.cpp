/*
 * Tests touches against a circle and publishes the result as Hold, for as long as a touch is
 * inside, and Pressed, for one update. PreHold carries the state from one update to the next to
 * find that first frame. The touch phase is not looked at, so a finger sliding into the circle
 * presses the button too. OnGUI draws from the same fractions, with FinalSize carrying the shrink.
 */
#include "JoystickButton.h"

#include <cmath>

#include "GameSettings.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/TeamControl.h"
#include "core/Application.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "input/Input.h"

void JoystickButton::Start() {
    Hold = false;
}

void JoystickButton::Layout() {
    if (!KeepRound || Screen::height <= 0) return;
    // Reads the held state back from the shrunken width, so a GUI pass keeps the shrink that
    // Update chose.
    const bool held = FinalSize.x < Size.x;
    // At 1600 x 800 a width of 0.1 is 160 px, so the height becomes 0.2, also 160 px.
    Size.y = Size.x * float(Screen::width) / float(Screen::height);
    FinalSize = held ? Size * 0.7f : Size;
}

void JoystickButton::Update() {
    Layout();
    const float W = float(Screen::width), H = float(Screen::height);
    Hold = Pressed = false;
    FinalSize = Size;
    const Vector2 centre(Position.x * W, Position.y * H);
    // FinalSize was just reset to full size, so the shrink cannot drop a finger resting near the
    // rim.
    const float radius = FinalSize.x * 0.5f * W;
    for (const Touch& t : Input::touches()) {
        const Vector2 d = Vector2(t.position.x, H - t.position.y) - centre;
        if (std::sqrt(d.x * d.x + d.y * d.y) <= radius) {
            Hold = true;
            // PreHold is cleared only by an update that finds no touch inside, so swapping fingers
            // without a gap is not a new press.
            if (!PreHold) PreHold = Pressed = true;
            break;
        }
    }
    if (Hold)
        FinalSize = FinalSize * 0.7f;
    else
        PreHold = false;
}

void JoystickButton::OnDisable() {
    Hold = Pressed = false;
    FinalSize = Size;
}

std::string JoystickButton::CurrentCaption() const {
    const GameControl* game = GameControl::GeneralGameControl;
    const bool defending = game && game->Team1 && !game->Team1->Attack;
    std::string text = defending && !DefendCaption.empty() ? DefendCaption : Caption;
    // BindAction::Count stands for no key. A key label "Z" and the text "Shoot" give "Z Shoot".
    if (KeyHint != BindAction::Count && Application::platform() != RuntimePlatform::Android &&
        !text.empty())
        text = ControlBindings::KeyLabel(KeyHint) + " " + text;
    return text;
}

void JoystickButton::OnGUI() {
    Layout();
    if (!GameSettings::TouchControlsShown()) return;  // still takes touches: only drawing stops
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::DrawTexture(Rect((Position.x - FinalSize.x / 2) * W, (Position.y - FinalSize.y / 2) * H,
                          FinalSize.x * W, FinalSize.y * H),
                     ButtonImage);

    const std::string text = CurrentCaption();
    if (text.empty()) return;
    // Under the button's resting size, so the caption does not jump while the button shrinks.
    GUIStyle style = GUI::CurrentSkin().label;
    style.fontSize = int(0.016f * W);
    style.alignment = TextAnchor::UpperCenter;
    style.wordWrap = false;
    style.normal.textColor = Color::white();
    const Rect r((Position.x - Size.x) * W, (Position.y + Size.y / 2) * H, 2 * Size.x * W,
                 0.05f * H);
    GUI::color = Color(0, 0, 0, 0.75f);
    // The dark copy goes first, 1.5 px down and right, as a shadow under the white text.
    GUI::Label(Rect(r.x + 1.5f, r.y + 1.5f, r.width, r.height), text, style);
    GUI::color = Color::white();
    GUI::Label(r, text, style);
}
