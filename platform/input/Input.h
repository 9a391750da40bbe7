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
    /// "Horizontal" / "Vertical" in [-1, 1]: arrow keys and the gamepad's left stick, never
    /// letters.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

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
};
