// ControlsMenu: the controls page, where the player rebinds each action's key and pad button.
#pragma once
#include <string>

#include "ControlBindings.h"
#include "GUI/ButtonNew.h"
#include "GUI/Menu.h"

/// Buttons: 0 back (its BackButton), 1 restore the defaults, then one row per action in
/// BindAction order from kFirstRow. Choosing a row (click, touch, or focus and confirm) waits for
/// the next key or pad button, which becomes that action's key or button; Escape, a click or
/// kListenTime without a press cancels. A clash swaps the two actions' keys (the other row is
/// marked for a moment) or is refused, and the line under the list says which.
class ControlsMenu : public Menu {
public:
    static constexpr int kFirstRow = 2;
    static constexpr float kListenTime = 6.0f;  ///< s of TimeControl::Delta before giving up
    static constexpr float kMarkTime = 2.5f;    ///< s a swapped row stays marked

    Texture2D* RowBack = nullptr;  ///< drawn behind the key and pad columns' header
    /// Called after the back button hid the page (the settings screen shows itself again).
    ButtonEventList Closed;

    BindAction Listening = BindAction::Count;  ///< the row waiting for a press; Count: none
    BindAction Marked = BindAction::Count;     ///< the row a swap just changed too
    std::string Message;                       ///< the line under the list

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void Show() override;

    /// Starts waiting for `a`'s new key or button (what choosing its row does).
    void Choose(BindAction a);
    /// Applies a key or a pad button to the row that is waiting, as a press would.
    void Apply(KeyCode key, PadButton pad);
    void Cancel();
    void RestoreDefaults();

private:
    void Listen();
    void Tick();
    void Report(BindAction a, const BindOutcome& out, bool pad, const std::string& label);

    bool markedPad_ = false;  // the swap moved Marked's pad button, not its key
    bool armed_ = false;      // a frame has passed since Choose: the press that chose is not taken
    float listenFor_ = 0;
    float markFor_ = 0;
};
