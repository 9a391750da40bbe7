/*
 * Turns a finger on the left half of the screen into the steering vector StickOffset and draws the
 * base and knob. Each update lays out for the current screen, clears StickOffset, then scans the
 * touches, so a deflection has to be earned again in every update. touchId ties steering to a
 * single finger until it lifts or is cancelled. Touches arrive with y up and are flipped to y down
 * for layout and drawing; the output is flipped back.
 */
#include "Joystick.h"

#include <cmath>

#include "GameSettings.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "input/Input.h"

namespace {
/// Centred rectangle of `size` around `centre`.
Rect Around(Vector2 centre, Vector2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}
}  // namespace

void Joystick::Start() {
    const float W = float(Screen::width), H = float(Screen::height);
    FinalSize = Size * H;
    FinalBackSize = BackSize * H;
    StickMaxRadius = 0.3f * H;
    FinalBackPosition =
        Position = {FinalBackSize.x / 2 + 0.01f * W, H - (FinalBackSize.y / 2 + 0.01f * W)};
    laidOutFor_ = {W, H};
}

void Joystick::Layout() {
    const float W = float(Screen::width), H = float(Screen::height);
    // No usable layout so far: the scaling below would divide by zero.
    if (laidOutFor_.x <= 0 || laidOutFor_.y <= 0) return Start();
    if (laidOutFor_.x == W && laidOutFor_.y == H) return;
    const Vector2 scale(W / laidOutFor_.x, H / laidOutFor_.y);
    const bool atRest = FinalBackPosition == Position && !isTouching;
    // The corner Start would have chosen on the old screen, taken from FinalBackSize before it is
    // overwritten. On 1000 x 500 a base of 200 px rests at (110, 390).
    const Vector2 rest(FinalBackSize.x / 2 + 0.01f * laidOutFor_.x,
                       laidOutFor_.y - (FinalBackSize.y / 2 + 0.01f * laidOutFor_.x));
    const Vector2 off = FinalBackPosition - rest;
    // The half pixel absorbs float rounding in the recomputed corner.
    const bool atHome = atRest && std::fabs(off.x) + std::fabs(off.y) < 0.5f;
    FinalSize = Size * H;
    FinalBackSize = BackSize * H;
    StickMaxRadius = 0.3f * H;
    if (atHome) {
        // Still in the corner it started in: back in the corner of the new screen.
        FinalBackPosition =
            Position = {FinalBackSize.x / 2 + 0.01f * W, H - (FinalBackSize.y / 2 + 0.01f * W)};
    } else {
        FinalBackPosition = {FinalBackPosition.x * scale.x, FinalBackPosition.y * scale.y};
        Position = {Position.x * scale.x, Position.y * scale.y};
    }
    laidOutFor_ = {W, H};
}

void Joystick::Update() {
    Layout();
    const float H = float(Screen::height);
    StickOffset = {0, 0};
    FinalSize = Size * H;
    const auto& touches = Input::touches();
    // Also frees the stick when the tracked finger vanished without an Ended phase.
    if (touches.empty()) {
        isTouching = false;
        touchId = -1;
        Position = FinalBackPosition;
        return;
    }
    const int halfPixels = Screen::width / 2;  // whole pixels
    const float half = float(halfPixels);
    for (const Touch& t : touches) {
        const Vector2 p(t.position.x, H - t.position.y);
        // A second finger cannot take over while one is tracked. Began passes both phase tests
        // below, so the landing frame itself gives no deflection.
        if (t.phase == TouchPhase::Began && p.x < half && !isTouching) {
            FinalBackPosition = Position = p;  // the base jumps to where the finger lands
            isTouching = true;
            touchId = t.fingerId;
        }
        if (!isTouching || t.fingerId != touchId) continue;
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
            const Vector2 d = p - FinalBackPosition;
            Position = p;  // the knob follows the finger without limit; only the output is capped
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            Vector2 o(0, 0);
            // Linear inside the radius, direction only beyond it. With a radius of 300 px, 150 px
            // to the right gives (0.5, 0) and 600 px gives (1, 0).
            if (len <= StickMaxRadius)
                o = StickMaxRadius > 0.0f ? d / StickMaxRadius : Vector2(0);
            else if (len > 1e-5f)
                o = d / len;
            StickOffset = {o.x, -o.y};
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            isTouching = false;
            touchId = -1;
            // The base joins the knob, which is what Layout's atRest test looks for.
            FinalBackPosition = Position;
        }
    }
}

void Joystick::OnDisable() {
    StickOffset = {0, 0};
    isTouching = false;
    touchId = -1;
    Position = FinalBackPosition;
}

void Joystick::OnGUI() {
    Layout();
    if (!GameSettings::TouchControlsShown()) return;  // still steers: only the drawing stops
    GUI::DrawTexture(Around(FinalBackPosition, FinalBackSize), StickBackImage);
    GUI::DrawTexture(Around(Position, FinalSize), StickImage);
}
