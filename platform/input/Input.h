#pragma once
// Per-logic-frame input state. Device backends (SDL window, automation scripts) queue raw
// events; BeginFrame turns them into the held / went-down / went-up view the game reads.
#include <string>
#include <vector>

#include "core/Math.h"

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Return,
    Escape,
    Space,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

/// A gamepad's buttons by SDL's game-controller names ("a", "rightshoulder", "dpup"); the two
/// triggers count as buttons when pressed past half way.
enum class PadButton {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    LeftTrigger,
    RightTrigger,
    Count
};

/// Whose printing the connected pad's buttons carry, as far as the device layer knows it.
enum class PadLayout {
    Generic,
    Xbox360,
    XboxOne,
    PlayStation3,
    PlayStation4,
    PlayStation5,
    Nintendo
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       ///< pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  ///< pixels since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKey();
    static bool anyKeyDown();
    /// "Horizontal" / "Vertical" in [-1, 1]: arrow keys, the D-pad and the gamepad's left stick,
    /// never letters. (A game with its own bindings reads its run keys and padStick instead.)
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

    /// The first gamepad's buttons (with split pads, the pads other than the second): held, went
    /// down, went up this frame. A button held on two pads stays held until both let go.
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static bool GetPadButtonUp(PadButton b);
    /// The first button that went down this frame; None when none did.
    static PadButton padButtonDown();
    /// The first key that went down this frame; None when none did.
    static KeyCode keyDown();
    /// The gamepads' left stick alone, each axis in [-1, 1], up positive (GetAxis adds the arrows).
    static Vector2 padStick();

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();

    static Vector2 mousePosition();  ///< pixels, origin bottom-left
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // ---- Feeding, for device backends and the automation harness ----
    static void QueueKey(KeyCode k, bool down);
    /// Pointer position in pixels, origin top-left (as devices report it).
    static void QueueMouseMove(float x, float y);
    static void QueueMouseButton(int button, bool down);
    /// Touch in pixels, origin top-left.
    static void QueueTouch(int fingerId, float x, float y, TouchPhase phase);
    static void SetGamepadAxes(float horizontal, float vertical);
    static void QueuePadButton(PadButton b, bool down);
    /// The connected pad, for showing its own button names: its layout and the name the device
    /// gives (empty: no pad). Kept across Reset, like touch emulation: it is a fact of the device.
    static void SetPad(PadLayout layout, const std::string& name);
    static PadLayout padLayout();
    static const std::string& padName();
    /// With touch emulation the left mouse button also acts as finger 0 (desktop "android").
    static void SetMouseAsTouch(bool on);
    static bool mouseAsTouch();
    /// With split pads the second gamepad plugged in sends the second key set (I J K L for its
    /// stick and D-pad, U O P Y for A X B Y) instead of the first pad's keys; off, every pad
    /// sends the same keys. Reset turns it off.
    static void SetSplitPads(bool on);
    static bool splitPads();

    /// Forgets this frame's went-down and went-up flags of keys and mouse buttons: a full-screen
    /// overlay (an advertisement) took them, so the game beneath sees no press. The window's
    /// F11 and F12 (full screen, screenshot) keep theirs.
    static void ConsumePresses();

    /// Applies the queued events for the frame that is starting. Called by the engine.
    static void BeginFrame();
    static void Reset();

    static KeyCode KeyFromName(const std::string& name);  ///< KeyCode::None for unknown names
    static const char* KeyName(KeyCode k);
    /// SDL's game-controller name of the button ("a", "leftshoulder", "lefttrigger"); "none".
    static const char* PadButtonName(PadButton b);
    static PadButton PadButtonFromName(const std::string& name);  ///< None for unknown names
    /// The button as the pad of `layout` prints it: "A" on an Xbox pad, "○" on a PlayStation
    /// one, "+" on a Nintendo one; the directions and the generic layout in Xbox style.
    static std::string PadButtonLabel(PadButton b, PadLayout layout);
    /// ... and as the connected pad prints it.
    static std::string PadButtonLabel(PadButton b) { return PadButtonLabel(b, padLayout()); }
};
