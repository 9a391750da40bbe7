/*
 * Combines a pointer drag and the key axes into one deflection per axis, and draws the base and
 * knob. Enabled joysticks sit in a shared registry, through which the static GetAxis and Find
 * reach them by number. BeginDrag fixes the base centre, Drag turns each pointer position into a
 * limited offset and a deflection, and EndDrag returns both to zero. Sizes are kept as screen
 * fractions and turned into pixels at each use, so a resize takes effect at once.
 */
#include "VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "GUI.h"
#include "core/Application.h"
#include "core/Screen.h"
#include "input/Input.h"

namespace {
std::vector<VirtualJoystick*>& Registry() {
    static std::vector<VirtualJoystick*> r;
    return r;
}
}  // namespace

const std::vector<VirtualJoystick*>& VirtualJoystick::Enabled() {
    return Registry();
}

void VirtualJoystick::OnEnable() {
    auto& r = Registry();
    // Enabling twice must not list the joystick twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void VirtualJoystick::OnDisable() {
    std::erase(Registry(), this);
    // Without this it would come back still deflected and bound to its old pointer.
    EndDrag();
}

VirtualJoystick* VirtualJoystick::Find(int joystick) {
    // When two active joysticks share a number, the one enabled first answers.
    for (VirtualJoystick* j : Registry())
        if (j->joystickId == joystick && j->isActiveAndEnabled()) return j;
    return nullptr;
}

float VirtualJoystick::GetAxis(int joystick, const std::string& axis) {
    VirtualJoystick* j = Find(joystick);
    if (!j) return 0.0f;
    if (axis == "Horizontal") return j->Horizontal();
    if (axis == "Vertical") return j->Vertical();
    return 0.0f;
}

float VirtualJoystick::KeyAxis(const char* name) const {
    if (!useKeyboard || Application::isMobilePlatform()) return 0.0f;
    return KeyAxisSource ? KeyAxisSource(name) : Input::GetAxis(name);
}

// The stronger of the drag and the keys wins, so either steers without fighting the other.
float VirtualJoystick::Horizontal() const {
    float k = KeyAxis("Horizontal");
    // On equal strength the drag wins. Keys at 1 against a drag of -0.4 give 1, not the sum.
    return std::clamp(std::fabs(k) > std::fabs(deflection_.x) ? k : deflection_.x, -1.0f, 1.0f);
}

float VirtualJoystick::Vertical() const {
    float k = KeyAxis("Vertical");
    return std::clamp(std::fabs(k) > std::fabs(deflection_.y) ? k : deflection_.y, -1.0f, 1.0f);
}

bool VirtualJoystick::Contains(Vector2 p) const {
    float w = float(Screen::width), h = float(Screen::height);
    return Rect(area.x * w, area.y * h, area.width * w, area.height * h).Contains(p);
}

Vector2 VirtualJoystick::RestCentre() const {
    float w = float(Screen::width), h = float(Screen::height);
    return {(area.x + area.width * 0.5f) * w, (area.y + area.height * 0.5f) * h};
}

void VirtualJoystick::BeginDrag(int pointer, Vector2 p) {
    pointer_ = pointer;
    // Set before Drag, which measures from it; a floating base therefore starts with no
    // deflection.
    base_ = floating ? p : RestCentre();
    Drag(p);
}

void VirtualJoystick::Drag(Vector2 p) {
    if (!dragging()) return;
    float r = radius * float(Screen::height);
    Vector2 d = p - base_;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (r <= 0) {
        // A radius of zero means no deflection, and r = 1 keeps the division below valid.
        d = {0, 0}, r = 1;
    } else if (len > r) {
        // Shortens the offset to the radius but keeps its direction: with r = 100, (300, 400)
        // becomes (60, 80) and the deflection (0.6, -0.8).
        d *= r / len;
    }
    knobOffset_ = d;
    deflection_ = {d.x / r, -d.y / r};
}

void VirtualJoystick::EndDrag() {
    pointer_ = kNoPointer;
    deflection_ = knobOffset_ = {0, 0};
}

void VirtualJoystick::OnGUI() {
    if (!drawn) return;
    GUI::depth = guiDepth;
    float h = float(Screen::height);
    Vector2 c = dragging() ? base_ : RestCentre();
    float bs = baseSize * h, ks = knobSize * h, r = radius * h;
    GUI::DrawTexture(Rect(c.x - bs * 0.5f, c.y - bs * 0.5f, bs, bs), baseTexture);
    // Placed from the combined axes, not knobOffset_, so the knob also follows the keys; y is
    // negated because up is positive there.
    Vector2 k = c + Vector2(Horizontal() * r, -Vertical() * r);
    GUI::DrawTexture(Rect(k.x - ks * 0.5f, k.y - ks * 0.5f, ks, ks), knobTexture);
}
