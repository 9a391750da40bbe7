/*
 * Turns queued device events into a per-frame view of keys, mouse buttons, pad buttons and
 * touches, and maps keys and pad buttons to their names. The Queue functions only append to the
 * shared state behind S(); BeginFrame clears last frame's edges and then replays the queue in
 * arrival order, so readers see a change only after it has run. Stick axes, pad identity and the
 * mode switches bypass the queue and apply at once. ScriptPad's driver is stored separately, so
 * Input::Reset leaves it installed.
 */
#include "Input.h"

#include <array>
#include <cmath>

#include "ScriptPad.h"
#include "core/Screen.h"

namespace {
enum class EvKind { Key, MouseMove, MouseButton, Touch, Pad };
// One raw event of any kind; fields that a kind does not use are filled with placeholders.
// Coordinates stay in the device's top-left origin until BeginFrame flips them.
struct Event {
    EvKind kind;
    // KeyCode, PadButton, mouse button index or finger id, depending on kind. BeginFrame uses the
    // first three as array indexes without a check, so the Queue functions must reject bad values.
    int code;
    bool down;
    float x, y;
    TouchPhase phase;
};

// The held arrays carry over from frame to frame, while the down and up arrays are edges that live
// for one frame. Key and pad arrays are indexed by enum value, with slot 0 (None) never set.
struct State {
    std::array<bool, size_t(KeyCode::Count)> held{}, down{}, up{};
    std::array<bool, size_t(PadButton::Count)> padHeld{}, padDown{}, padUp{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse{0, 0};  // bottom-left
    std::vector<Touch> touches;
    std::vector<Event> queue;
    float padH = 0, padV = 0;
    bool mouseAsTouch = false;
    bool splitPads = false;
    // Whether the mouse currently has finger 0 pressed. Kept apart from mouseHeld because
    // emulation can be switched on while the button is already down.
    bool emulatedTouchDown = false;
    PadLayout padLayout = PadLayout::Generic;
    std::string padName;
};
// A function-local static is built on first use, so input calls made during another file's static
// initialisation still find a constructed state.
State& S() {
    static State s;
    return s;
}

// Indexed by KeyCode, so the order must follow the enum. Some names differ from their enumerators:
// Alpha0 is "0" and LeftArrow is "Left".
const char* const kNames[] = {"None",        "A",
                              "B",           "C",
                              "D",           "E",
                              "F",           "G",
                              "H",           "I",
                              "J",           "K",
                              "L",           "M",
                              "N",           "O",
                              "P",           "Q",
                              "R",           "S",
                              "T",           "U",
                              "V",           "W",
                              "X",           "Y",
                              "Z",           "0",
                              "1",           "2",
                              "3",           "4",
                              "5",           "6",
                              "7",           "8",
                              "9",           "Return",
                              "Escape",      "Space",
                              "Backspace",   "Tab",
                              "LeftShift",   "RightShift",
                              "LeftControl", "RightControl",
                              "LeftAlt",     "RightAlt",
                              "Left",        "Right",
                              "Up",          "Down",
                              "F1",          "F2",
                              "F3",          "F4",
                              "F5",          "F6",
                              "F7",          "F8",
                              "F9",          "F10",
                              "F11",         "F12"};
// Catches a key added to only one of the two lists, but not two entries in the wrong order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(KeyCode::Count));

// SDL_GameControllerGetStringForButton's names, then its names of the two trigger axes.
const char* const kPadNames[] = {"none",
                                 "a",
                                 "b",
                                 "x",
                                 "y",
                                 "back",
                                 "guide",
                                 "start",
                                 "leftstick",
                                 "rightstick",
                                 "leftshoulder",
                                 "rightshoulder",
                                 "dpup",
                                 "dpdown",
                                 "dpleft",
                                 "dpright",
                                 "misc1",
                                 "paddle1",
                                 "paddle2",
                                 "paddle3",
                                 "paddle4",
                                 "touchpad",
                                 "lefttrigger",
                                 "righttrigger"};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == size_t(PadButton::Count));

// Printed names per layout, in PadButton order from A; an empty entry falls back to the generic
// (Xbox 360 style) one.
using PadLabels = std::array<const char*, size_t(PadButton::Count) - 1>;
// Index is the button's value minus one, as None has no label: A (1) is entry 0, DPadUp (12) is
// entry 11. Every table needs all its entries written out, because a short list still compiles and
// leaves null pointers that PadButtonLabel would dereference.
constexpr PadLabels kGenericLabels = {"A",       "B",       "X",       "Y",     "Back", "Guide",
                                      "Start",   "LS",      "RS",      "LB",    "RB",   "十字键↑",
                                      "十字键↓", "十字键←", "十字键→", "Share", "P1",   "P2",
                                      "P3",      "P4",      "触摸板",  "LT",    "RT"};
constexpr PadLabels kXboxOneLabels = {"", "", "", "", "View", "Xbox", "Menu", "", "", "", "", "",
                                      "", "", "", "", "",     "",     "",     "", "", "", ""};
// Back and Start here serve the PlayStation 3 pad; PadButtonLabel answers for the later two before
// it reaches this table.
constexpr PadLabels kPlayStationLabels = {"×",  "○",  "□",  "△", "Select", "PS", "Start", "L3",
                                          "R3", "L1", "R1", "",  "",       "",   "",      "",
                                          "",   "",   "",   "",  "",       "L2", "R2"};
constexpr PadLabels kNintendoLabels = {"", "", "", "",     "−", "Home", "+", "", "", "L",  "R", "",
                                       "", "", "", "截图", "",  "",     "",  "", "", "ZL", "ZR"};

// Updates a finger already in the list or adds a new one, so an id appears at most once. A finger
// that ends stays listed, for readers to see the end, until the next BeginFrame removes it.
void ApplyTouch(State& s, int id, Vector2 pos, TouchPhase phase) {
    for (auto& t : s.touches)
        if (t.fingerId == id) {
            // An id can begin again while still listed, for instance when it ended earlier in the
            // same batch and was reused. The zero delta avoids a jump from the old finger's last
            // position.
            if (phase == TouchPhase::Began) {
                t.deltaPosition = {0, 0};
            } else {
                // Must come before position is overwritten, since it measures the step from the
                // old one.
                t.deltaPosition = pos - t.position;
            }
            t.position = pos;
            t.phase = phase;
            return;
        }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return;  // never began
    // A finger first heard of through a move also enters as Began with no delta, so readers meet
    // its start first.
    s.touches.push_back({id, pos, {0, 0}, TouchPhase::Began});
}
}  // namespace

// The index is not range-checked here or in the two functions below, so k must be less than Count.
// None is allowed and reads false, because QueueKey drops it.
bool Input::GetKey(KeyCode k) {
    return S().held[size_t(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return S().down[size_t(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().up[size_t(k)];
}
// Looks at the keyboard only; mouse and pad buttons do not count.
bool Input::anyKey() {
    for (bool b : S().held)
        if (b) return true;
    return false;
}
bool Input::anyKeyDown() {
    for (bool b : S().down)
        if (b) return true;
    return false;
}

// Arrows and D-pad give -1, 0 or 1, with opposite directions cancelling out. Any other axis name
// yields 0.
float Input::GetAxis(const std::string& name) {
    auto& s = S();
    float v = 0;
    if (name == "Horizontal") {
        v = float(s.held[size_t(KeyCode::RightArrow)] || s.padHeld[size_t(PadButton::DPadRight)]) -
            float(s.held[size_t(KeyCode::LeftArrow)] || s.padHeld[size_t(PadButton::DPadLeft)]);
        // The stick wins only when it is pushed further than the digital value: with Right held, a
        // stick at -0.6 leaves 1, while with nothing held, or both directions held, the result is
        // -0.6.
        if (std::fabs(s.padH) > std::fabs(v)) v = s.padH;
    } else if (name == "Vertical") {
        v = float(s.held[size_t(KeyCode::UpArrow)] || s.padHeld[size_t(PadButton::DPadUp)]) -
            float(s.held[size_t(KeyCode::DownArrow)] || s.padHeld[size_t(PadButton::DPadDown)]);
        if (std::fabs(s.padV) > std::fabs(v)) v = s.padV;
    }
    return Mathf::Clamp(v, -1.0f, 1.0f);
}

// Comparing as size_t rejects Count and also negative values, which wrap to huge numbers.
bool Input::GetPadButton(PadButton b) {
    return size_t(b) < size_t(PadButton::Count) && S().padHeld[size_t(b)];
}
bool Input::GetPadButtonDown(PadButton b) {
    return size_t(b) < size_t(PadButton::Count) && S().padDown[size_t(b)];
}
bool Input::GetPadButtonUp(PadButton b) {
    return size_t(b) < size_t(PadButton::Count) && S().padUp[size_t(b)];
}
// First means lowest in enum order, not earliest in time, when several went down in one frame.
PadButton Input::padButtonDown() {
    for (size_t i = 1; i < size_t(PadButton::Count); ++i)
        if (S().padDown[i]) return PadButton(i);
    return PadButton::None;
}
KeyCode Input::keyDown() {
    for (size_t i = 1; i < size_t(KeyCode::Count); ++i)
        if (S().down[i]) return KeyCode(i);
    return KeyCode::None;
}
Vector2 Input::padStick() {
    return {S().padH, S().padV};
}

int Input::touchCount() {
    return int(S().touches.size());
}
// A bad index gives a shared default touch, which looks like finger 0 beginning at the origin, so
// check touchCount first. A reference to a real touch must not be kept past the next BeginFrame or
// Reset, which change the list.
const Touch& Input::GetTouch(int i) {
    static const Touch none{};
    auto& t = S().touches;
    return i >= 0 && i < int(t.size()) ? t[i] : none;
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
// Reports the emulation switch alone; queued touches are applied whatever it says.
bool Input::touchSupported() {
    return S().mouseAsTouch;
}

Vector2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().mouseUp[b];
}

// Dropping None and Count here keeps BeginFrame's array indexes in range.
void Input::QueueKey(KeyCode k, bool down) {
    if (k == KeyCode::None || k == KeyCode::Count) return;
    S().queue.push_back({EvKind::Key, int(k), down, 0, 0, TouchPhase::Began});
}
void Input::QueueMouseMove(float x, float y) {
    S().queue.push_back({EvKind::MouseMove, 0, false, x, y, TouchPhase::Began});
}
void Input::QueueMouseButton(int b, bool down) {
    if (b < 0 || b > 2) return;
    S().queue.push_back({EvKind::MouseButton, b, down, 0, 0, TouchPhase::Began});
}
void Input::QueueTouch(int id, float x, float y, TouchPhase phase) {
    S().queue.push_back({EvKind::Touch, id, false, x, y, phase});
}
// Takes effect at once, not at the next BeginFrame, and the values stay until the next call, so a
// backend must send zeros when the stick is let go.
void Input::SetGamepadAxes(float h, float v) {
    S().padH = Mathf::Clamp(h, -1.0f, 1.0f);
    S().padV = Mathf::Clamp(v, -1.0f, 1.0f);
}
void Input::QueuePadButton(PadButton b, bool down) {
    if (b == PadButton::None || size_t(b) >= size_t(PadButton::Count)) return;
    S().queue.push_back({EvKind::Pad, int(b), down, 0, 0, TouchPhase::Began});
}
void Input::SetPad(PadLayout layout, const std::string& name) {
    S().padLayout = layout;
    S().padName = name;
}
PadLayout Input::padLayout() {
    return S().padLayout;
}
const std::string& Input::padName() {
    return S().padName;
}
void Input::SetMouseAsTouch(bool on) {
    S().mouseAsTouch = on;
}
bool Input::mouseAsTouch() {
    return S().mouseAsTouch;
}
namespace {
ScriptPad::Driver& PadDriver() {
    static ScriptPad::Driver driver;
    return driver;
}
}  // namespace

// Replaces any earlier driver; passing nullptr uninstalls it.
void ScriptPad::SetDriver(Driver driver) {
    PadDriver() = std::move(driver);
}

bool ScriptPad::Drive(const std::string& control, float value, std::string& error) {
    // Calling an empty std::function would throw, so a missing driver becomes an ordinary error
    // message.
    if (!PadDriver()) {
        error = "no gamepad can be made here (a window is needed)";
        return false;
    }
    return PadDriver()(control, value, error);
}

// A fixed, case-sensitive list that does not depend on a driver being installed, so names can be
// checked without a window.
bool ScriptPad::IsControl(const std::string& control) {
    static const char* const kControls[] = {
        "a",    "b",      "x",      "y",       "back",  "start", "leftshoulder", "rightshoulder",
        "dpup", "dpdown", "dpleft", "dpright", "leftx", "lefty"};
    for (const char* c : kControls)
        if (control == c) return true;
    return false;
}

void Input::SetSplitPads(bool on) {
    S().splitPads = on;
}
bool Input::splitPads() {
    return S().splitPads;
}

// Order matters: the old edges and finished touches go first, then the queue sets new ones.
// Running it twice in one frame would wipe that frame's presses.
void Input::BeginFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    // Touches that ended last frame leave; the rest rest unless an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Takes the whole batch out and leaves an empty queue, so no event is applied twice.
    auto queue = std::move(s.queue);
    s.queue.clear();
    float h = float(Screen::height);
    for (auto& e : queue) {
        switch (e.kind) {
            case EvKind::Key:
                // Edges come from comparing with the held state, so a repeated down event is no
                // second press. A press and release in one batch set both down and up while held
                // ends false, which lets a quick tap still register. The held flag must therefore
                // be written last.
                if (e.down && !s.held[e.code]) s.down[e.code] = true;
                if (!e.down && s.held[e.code]) s.up[e.code] = true;
                s.held[e.code] = e.down;
                break;
            case EvKind::MouseMove:
                // Flips y to a bottom-left origin: on a screen 720 high, a device y of 100 becomes
                // 620.
                s.mouse = {e.x, h - e.y};
                // Plain hovering makes no touch; the emulated finger moves only while the left
                // button holds it down.
                if (s.mouseAsTouch && s.emulatedTouchDown)
                    ApplyTouch(s, 0, s.mouse, TouchPhase::Moved);
                break;
            case EvKind::MouseButton:
                if (e.down && !s.mouseHeld[e.code]) s.mouseDown[e.code] = true;
                if (!e.down && s.mouseHeld[e.code]) s.mouseUp[e.code] = true;
                s.mouseHeld[e.code] = e.down;
                // Compares with the emulated finger, not mouseHeld, so a release whose press came
                // before emulation was on ends nothing. The touch lands at the last known pointer
                // position, so a backend should queue the move before the button.
                if (s.mouseAsTouch && e.code == 0 && e.down != s.emulatedTouchDown) {
                    s.emulatedTouchDown = e.down;
                    ApplyTouch(s, 0, s.mouse, e.down ? TouchPhase::Began : TouchPhase::Ended);
                }
                break;
            case EvKind::Touch:
                ApplyTouch(s, e.code, {e.x, h - e.y}, e.phase);
                break;
            case EvKind::Pad:
                if (e.down && !s.padHeld[e.code]) s.padDown[e.code] = true;
                if (!e.down && s.padHeld[e.code]) s.padUp[e.code] = true;
                s.padHeld[e.code] = e.down;
                break;
        }
    }
}

// Only edges are cleared. Held flags, touches and queued events stay, so a key still down reads as
// held and its later release raises an up flag. Call it after BeginFrame, which would otherwise
// set new edges.
void Input::ConsumePresses() {
    auto& s = S();
    // F11 and F12 are the window's (full screen, screenshot), not the game's beneath: a player
    // can still capture an overlay.
    const size_t windowKeys[] = {size_t(KeyCode::F11), size_t(KeyCode::F12)};
    bool keptDown[2], keptUp[2];
    for (int i = 0; i < 2; ++i)
        keptDown[i] = s.down[windowKeys[i]], keptUp[i] = s.up[windowKeys[i]];
    s.down.fill(false);
    s.up.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    for (int i = 0; i < 2; ++i)
        s.down[windowKeys[i]] = keptDown[i], s.up[windowKeys[i]] = keptUp[i];
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
}

// Replaces the state wholesale, dropping queued events and held keys without raising any up flags.
// The device's facts are copied out first because the assignment would erase them.
void Input::Reset() {
    const bool mat = S().mouseAsTouch;
    const PadLayout layout = S().padLayout;
    std::string padName = std::move(S().padName);
    S() = State{};
    S().mouseAsTouch = mat;
    S().padLayout = layout;
    S().padName = std::move(padName);
}

// Matches the exact spelling in kNames, case included, so "Left" is found but "LeftArrow" is not.
KeyCode Input::KeyFromName(const std::string& name) {
    for (size_t i = 1; i < size_t(KeyCode::Count); ++i)
        if (name == kNames[i]) return KeyCode(i);
    return KeyCode::None;
}
const char* Input::KeyName(KeyCode k) {
    size_t i = size_t(k);
    return i < size_t(KeyCode::Count) ? kNames[i] : "None";
}

const char* Input::PadButtonName(PadButton b) {
    size_t i = size_t(b);
    return i < size_t(PadButton::Count) ? kPadNames[i] : "none";
}
PadButton Input::PadButtonFromName(const std::string& name) {
    for (size_t i = 1; i < size_t(PadButton::Count); ++i)
        if (name == kPadNames[i]) return PadButton(i);
    return PadButton::None;
}
// Picks the label in three steps: exceptions for single pads, then the layout's own table, then
// the generic one. Nintendo's DPadUp has an empty entry 11, so it gets the generic "十字键↑". None
// and out-of-range buttons give an empty string.
std::string Input::PadButtonLabel(PadButton b, PadLayout layout) {
    const size_t i = size_t(b);
    if (i == 0 || i >= size_t(PadButton::Count)) return "";
    const PadLabels* own = nullptr;
    switch (layout) {
        case PadLayout::XboxOne:
            own = &kXboxOneLabels;
            break;
        case PadLayout::PlayStation3:
        case PadLayout::PlayStation4:
        case PadLayout::PlayStation5:
            own = &kPlayStationLabels;
            break;
        case PadLayout::Nintendo:
            own = &kNintendoLabels;
            break;
        case PadLayout::Generic:
        case PadLayout::Xbox360:
            break;
    }
    // The PlayStation pads differ in their two small buttons and the last one's microphone.
    if (layout == PadLayout::PlayStation4 && b == PadButton::Back) return "Share";
    if (layout == PadLayout::PlayStation4 && b == PadButton::Start) return "Options";
    if (layout == PadLayout::PlayStation5 && b == PadButton::Back) return "Create";
    if (layout == PadLayout::PlayStation5 && b == PadButton::Start) return "Options";
    if (layout == PadLayout::PlayStation5 && b == PadButton::Misc1) return "麦克风";
    // Tests the label's first character, which is the terminator when the entry is empty.
    if (own && *(*own)[i - 1]) return (*own)[i - 1];
    return kGenericLabels[i - 1];
}
