// ControlBindings: which keyboard key and which gamepad button does each of the game's actions.
#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "input/Input.h"

/// The game's actions, in the order the controls page lists them.
enum class BindAction {
    Up,
    Down,
    Left,
    Right,
    Pass,     ///< pass / tackle; confirms in menus
    Dribble,  ///< dribble / switch player
    Shoot,    ///< shoot; goes back in menus
    Sprint,
    Pause,    ///< pauses the match; goes back in menus
    Confirm,  ///< presses the focused button; skips the intro
    Back,     ///< leaves a menu
    Count
};
inline constexpr int kBindActionCount = int(BindAction::Count);

struct Binding {
    KeyCode key = KeyCode::None;
    PadButton pad = PadButton::None;
};

/// What a rebinding did. Swapped: the action that held the key or button took this action's
/// old one. Refused: nothing changed; `reason` says why in the player's words.
struct BindOutcome {
    enum Result { Unchanged, Bound, Swapped, Refused };
    Result result = Unchanged;
    BindAction other = BindAction::Count;  ///< Swapped: the action that changed too
    std::string reason;                    ///< Refused
};

/// Every action has one key and one pad button. The one place the game asks "was shoot pressed":
/// the match's controls, the menus' focus keys and the HUD's key hints all read from here.
///
/// Two actions may share a key only where it cannot mean two things: in the match (run, pass,
/// dribble, shoot, sprint, pause) and in the menus (move, confirm = confirm or pass, back = back,
/// pause or shoot) a key has at most one meaning. So pause and back share Escape, and pass and
/// confirm may share the pad's A, but pass and shoot never share a key. Binding a key another
/// action needs swaps the two; where the swap would itself double a key, it is refused.
///
/// Stored under "Settings.Bind.<Action>.Key" and "Settings.Bind.<Action>.Pad" by the keys' and
/// SDL's button names; absent keys are the defaults, which are the game's original controls.
class ControlBindings {
public:
    /// "Up", "Pass" ...: the name in the store and the dump.
    static const char* ActionName(BindAction a);
    /// "向上跑", "传球 / 铲球" ...: the controls page's label.
    static const char* ActionLabel(BindAction a);
    static BindAction ActionFromName(const std::string& name);  ///< Count when unknown

    static Binding Default(BindAction a);
    static const Binding& Get(BindAction a);
    static KeyCode Key(BindAction a) { return Get(a).key; }
    static PadButton Pad(BindAction a) { return Get(a).pad; }

    /// Its key or its pad button is held / went down this frame.
    static bool Held(BindAction a);
    static bool Pressed(BindAction a);
    /// The run keys as an axis in [-1, 1] (right and up positive), or the pad's left stick where
    /// it is pushed further.
    static float Horizontal();
    static float Vertical();
    /// A navigable menu's confirm (confirm or pass) and back (back, pause, or in a navigable menu
    /// shoot). A menu shown during play is not navigable: there only pause presses its back.
    static bool MenuConfirmPressed();
    static bool MenuBackPressed(bool navigable);
    /// Moving a screen on that only waits for the player (the start screen, a replay): confirm,
    /// pass or Space.
    static bool ContinuePressed();

    /// Rebinds and stores the change (both actions' keys when swapped).
    static BindOutcome SetKey(BindAction a, KeyCode key);
    static BindOutcome SetPad(BindAction a, PadButton pad);
    /// Back to the original controls; the stored bindings are deleted.
    static void RestoreDefaults();
    /// Why `key` cannot be bound at all (the window's keys, the second player's keys); "" when
    /// it can.
    static std::string ReservedReason(KeyCode key);
    static std::string ReservedReason(PadButton pad);
    /// True when actions a and b may not share a key or a button.
    static bool Clash(BindAction a, BindAction b);

    /// Reads the store: a stored name that is unknown, reserved or that would double a key is
    /// logged and the action keeps its default. Called at start-up, after the store opens.
    static void Load();

    /// "Z", "回车", "↑": the key as the page and the HUD name it.
    static std::string KeyLabel(KeyCode key);
    static std::string KeyLabel(BindAction a) { return KeyLabel(Key(a)); }
    /// The pad button as the connected pad prints it.
    static std::string PadLabel(BindAction a) { return Input::PadButtonLabel(Pad(a)); }

    /// {action: {"key": name, "pad": name}} for the state dump.
    static nlohmann::json Dump();
    static std::string StoreKey(BindAction a, bool pad);
};
