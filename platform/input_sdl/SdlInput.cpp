// SDL events to engine input. The first gamepad's buttons arrive as pad buttons, which the game
// binds to its actions like keys; with split pads the second pad sends the second player's keys.
// Physical controls are merged per key and per button: one is held while any physical control
// that presses it is held, so letting go of one of two pads' "a" does not drop the other's.
#include "SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "core/Screen.h"
#include "input/Input.h"
#include "input/ScriptPad.h"

namespace {
constexpr float kStickDeadZone = 0.25f;  // of full deflection; pads rest a little off centre
constexpr float kStickMax = 32767.0f;

struct Pad {
    SDL_GameController* handle = nullptr;  // null when the pad's events arrived without an open
    float x = 0, y = 0;                    // raw left stick, SDL convention (y down)
};

// What a physical control presses: a key, or a pad button past kPadTarget.
constexpr int kPadTarget = 1000;
constexpr int kNoTarget = 0;  // KeyCode::None
constexpr int KeyTarget(KeyCode k) {
    return int(k);
}
constexpr int PadTarget(PadButton b) {
    return b == PadButton::None ? kNoTarget : kPadTarget + int(b);
}

struct State {
    // Keyboard scancodes and pad controls currently down, with what each one pressed (a pad's
    // targets change while it is held when the pads are split or joined).
    std::map<int64_t, int> heldControls;
    std::map<int, int> holds;  // target -> number of controls holding it
    std::map<SDL_JoystickID, Pad> pads;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> the small id the game sees
    bool subsystem = false;
    SDL_Joystick* scriptPad = nullptr;  // the scripts' virtual pad, once a script used it
};
State& S() {
    static State s;
    return s;
}

int64_t KeyboardControl(SDL_Scancode sc) {
    return int64_t(sc);
}
int64_t PadControl(SDL_JoystickID pad, int button) {
    return (int64_t(1) << 40) + int64_t(pad) * 64 + button;
}

void Send(int target, bool down) {
    if (target >= kPadTarget)
        Input::QueuePadButton(PadButton(target - kPadTarget), down);
    else
        Input::QueueKey(KeyCode(target), down);
}

void Press(int64_t control, int target, bool down) {
    auto& s = S();
    if (down) {
        if (target == kNoTarget || !s.heldControls.emplace(control, target).second) return;
        if (s.holds[target]++ == 0) Send(target, true);
    } else {
        auto it = s.heldControls.find(control);
        if (it == s.heldControls.end()) return;
        target = it->second;
        s.heldControls.erase(it);
        if (--s.holds[target] == 0) Send(target, false);
    }
}

// The second pad's stick as four keys, and the triggers as buttons: control numbers past the
// pad's buttons.
constexpr int kStickControl = 40;    // + 0 up, 1 down, 2 left, 3 right
constexpr int kTriggerControl = 44;  // + 0 left, 1 right
constexpr int kControlsPerPad = 46;
constexpr float kTriggerOn = 0.5f, kTriggerOff = 0.3f;  // of full pull; apart so it cannot chatter

/// With split pads, the pad plugged in second (SDL numbers pads in plug order).
bool IsSecondPad(SDL_JoystickID id) {
    const auto& pads = S().pads;
    return Input::splitPads() && pads.size() >= 2 && std::next(pads.begin())->first == id;
}

KeyCode FromKeycode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

// Letters follow the keyboard layout (the key labelled Z is Z). A layout whose keys give no
// Latin letter falls back to the physical position (FromScancode), so Z X C D still work.
KeyCode FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return KeyCode(int(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return KeyCode(int(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc == SDL_SCANCODE_0) return KeyCode::Alpha0;
    return KeyCode::None;
}

KeyCode FromSecondPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::I;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::K;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::J;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::L;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::U;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::O;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::P;
        case SDL_CONTROLLER_BUTTON_Y:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::Y;
        default:
            return KeyCode::None;  // pause and confirm stay with the first pad and the keyboard
    }
}

PadButton FromPadButton(int button) {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX ? PadButton(button + 1)
                                                             : PadButton::None;
}

PadLayout LayoutOf(SDL_GameController* c) {
    switch (SDL_GameControllerGetType(c)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
            return PadLayout::Xbox360;
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return PadLayout::XboxOne;
        case SDL_CONTROLLER_TYPE_PS3:
            return PadLayout::PlayStation3;
        case SDL_CONTROLLER_TYPE_PS4:
            return PadLayout::PlayStation4;
        case SDL_CONTROLLER_TYPE_PS5:
            return PadLayout::PlayStation5;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return PadLayout::Nintendo;
        default:
            return PadLayout::Generic;
    }
}

// The game shows the first open pad's own button names.
void AnnouncePad() {
    for (auto& [id, pad] : S().pads)
        if (pad.handle) {
            const char* name = SDL_GameControllerName(pad.handle);
            Input::SetPad(LayoutOf(pad.handle), name && *name ? name : "手柄");
            return;
        }
    Input::SetPad(PadLayout::Generic, "");
}

// Radial dead zone, rescaled so output starts at 0 at its edge and reaches 1 at full tilt.
void ApplySticks() {
    float bestH = 0, bestV = 0, bestLen = 0;
    for (auto& [id, pad] : S().pads) {
        float x = pad.x / kStickMax, y = -pad.y / kStickMax;  // up is +1 for the game
        float len = std::sqrt(x * x + y * y);
        if (IsSecondPad(id)) {
            // Its own keys, on past the dead zone along each axis.
            const bool on = len > kStickDeadZone;
            const KeyCode keys[4] = {KeyCode::I, KeyCode::K, KeyCode::J, KeyCode::L};
            const bool want[4] = {on && y > kStickDeadZone, on && y < -kStickDeadZone,
                                  on && x < -kStickDeadZone, on && x > kStickDeadZone};
            for (int d = 0; d < 4; ++d)
                Press(PadControl(id, kStickControl + d), KeyTarget(keys[d]), want[d]);
            continue;
        }
        for (int d = 0; d < 4; ++d) Press(PadControl(id, kStickControl + d), kNoTarget, false);
        if (len <= kStickDeadZone) continue;
        float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
        if (scaled > bestLen) {
            bestLen = scaled;
            bestH = x / len * scaled;
            bestV = y / len * scaled;
        }
    }
    Input::SetGamepadAxes(bestH, bestV);
}

void ReleasePad(SDL_JoystickID id) {
    for (int b = 0; b < kControlsPerPad; ++b) Press(PadControl(id, b), kNoTarget, false);
    auto it = S().pads.find(id);
    if (it != S().pads.end()) {
        if (it->second.handle) SDL_GameControllerClose(it->second.handle);
        S().pads.erase(it);
    }
    ApplySticks();
    AnnouncePad();
}

// Window coordinates to the game's screen pixels (the window may be scaled or high-DPI).
void ToScreen(Uint32 windowId, float& x, float& y) {
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
        x *= float(Screen::width) / float(ww);
        y *= float(Screen::height) / float(wh);
    }
}

int FingerId(SDL_FingerID f, bool create) {
    auto& fingers = S().fingers;
    if (auto it = fingers.find(f); it != fingers.end()) return it->second;
    if (!create) return -1;
    // Smallest free id; with touch emulation finger 0 belongs to the mouse.
    for (int id = Input::mouseAsTouch() ? 1 : 0;; ++id) {
        bool used = false;
        for (auto& [k, v] : fingers) used = used || v == id;
        if (!used) return fingers[f] = id;
    }
}

bool HandleFinger(const SDL_TouchFingerEvent& t, Uint32 type) {
    TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                       : type == SDL_FINGERUP ? TouchPhase::Ended
                                              : TouchPhase::Moved;
    int id = FingerId(t.fingerId, phase == TouchPhase::Began);
    if (id < 0) return true;  // motion of a finger that went down before we were listening
    Input::QueueTouch(id, t.x * float(Screen::width), t.y * float(Screen::height), phase);
    if (phase == TouchPhase::Ended) S().fingers.erase(t.fingerId);
    return true;
}

// The scripts' pad: SDL's virtual game controller. Its state changes become SDL's own joystick and
// controller events at the next pump, exactly as a plugged-in pad's would, so a script's presses
// reach the game a frame after their script line.
bool DriveScriptPad(const std::string& control, float value, std::string& error) {
    auto& s = S();
    if (!s.subsystem) {
        error = "SDL's game-controller support did not start";
        return false;
    }
    if (!s.scriptPad) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Flower Cup script pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) s.scriptPad = SDL_JoystickOpen(index);
        if (!s.scriptPad) {
            error = std::string("cannot attach SDL's virtual game controller: ") + SDL_GetError();
            if (index >= 0) SDL_JoystickDetachVirtual(index);
            return false;
        }
    }
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(control.c_str());
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(control.c_str());
    int result = -1;
    if (button != SDL_CONTROLLER_BUTTON_INVALID) {
        result = SDL_JoystickSetVirtualButton(s.scriptPad, button, value >= 0.5f ? 1 : 0);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        const float v = std::clamp(value, -1.0f, 1.0f);
        result = SDL_JoystickSetVirtualAxis(s.scriptPad, axis, Sint16(std::lround(v * kStickMax)));
    } else {
        error = "no pad control named '" + control + "'";
        return false;
    }
    if (result != 0) {
        error = std::string("the virtual pad refused '") + control + "': " + SDL_GetError();
        return false;
    }
    return true;
}

void DetachScriptPad() {
    auto& s = S();
    if (s.scriptPad) {
        // Pads plugged in since may have moved its device index: find it by its instance.
        const SDL_JoystickID id = SDL_JoystickInstanceID(s.scriptPad);
        SDL_JoystickClose(s.scriptPad);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    s.scriptPad = nullptr;
}
}  // namespace

namespace SdlInput {

void Open() {
    auto& s = S();
    if (!s.subsystem && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) s.subsystem = true;
    // Pads already plugged in announce themselves with SDL_CONTROLLERDEVICEADDED events.
    ScriptPad::SetDriver(DriveScriptPad);
}

bool HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // held keys are state, not a stream of presses
            KeyCode k = FromKeycode(e.key.keysym.sym);
            if (k == KeyCode::None) k = FromScancode(e.key.keysym.scancode);
            if (k == KeyCode::None) return false;
            Press(KeyboardControl(e.key.keysym.scancode), KeyTarget(k), e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return true;  // a finger, already seen as a touch
            float x = float(e.motion.x), y = float(e.motion.y);
            ToScreen(e.motion.windowID, x, y);
            Input::QueueMouseMove(x, y);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) return false;
            float x = float(e.button.x), y = float(e.button.y);
            ToScreen(e.button.windowID, x, y);
            Input::QueueMouseMove(x, y);  // the press happens where the pointer is now
            Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(e.tfinger, e.type);
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (c) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                Pad& pad = S().pads[id];
                // Opening an open pad again only adds a reference: keep exactly one.
                if (pad.handle) SDL_GameControllerClose(pad.handle);
                pad.handle = c;
                AnnouncePad();
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            ReleasePad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Pad& pad = S().pads[e.caxis.which];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad.x = e.caxis.value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad.y = e.caxis.value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                     e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                const int which = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
                const int64_t control = PadControl(e.caxis.which, kTriggerControl + which);
                const float pull = float(e.caxis.value) / kStickMax;
                const bool held = S().heldControls.count(control) > 0;
                if (!held && pull > kTriggerOn && !IsSecondPad(e.caxis.which))
                    Press(control,
                          PadTarget(which ? PadButton::RightTrigger : PadButton::LeftTrigger),
                          true);
                else if (held && pull < kTriggerOff)
                    Press(control, kNoTarget, false);
                return true;
            } else {
                return true;  // the right stick has no role
            }
            ApplySticks();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            S().pads.try_emplace(e.cbutton.which);  // a pad known by its events alone counts too
            const int target = IsSecondPad(e.cbutton.which)
                                   ? KeyTarget(FromSecondPadButton(e.cbutton.button))
                                   : PadTarget(FromPadButton(e.cbutton.button));
            Press(PadControl(e.cbutton.which, e.cbutton.button), target,
                  e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        default:
            return false;
    }
}

void Close() {
    ScriptPad::SetDriver(nullptr);
    DetachScriptPad();
    auto& s = S();
    for (auto& [id, pad] : s.pads)
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    bool subsystem = s.subsystem;
    s = State{};
    Input::SetGamepadAxes(0, 0);
    Input::SetPad(PadLayout::Generic, "");
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace SdlInput
