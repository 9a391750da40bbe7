// SettingsMenu: the settings screen of the lobby and the pause menu.
#pragma once
#include <functional>
#include <string>

#include "GUI/Menu.h"

/// One row per setting, each a value button between a "<" and a ">" button. Buttons: 0 back
/// (返回, Escape, the pad's B); row r has its value at 1 + 3r, "<" at 2 + 3r and ">" at 3 + 3r.
/// Up and Down move the focus from row to row and to the back button, in that order; Left and
/// Right step the focused row's value; Return (the pad's A) or a click on the value moves it on
/// (toggles flip, lists go round). The "<" and ">" buttons are for the pointer and touch: the
/// keys reach them through their row.
class SettingsMenu : public Menu {
public:
    enum Row : int {
        MusicVolume,
        EffectsVolume,
        DisplayMode,
        WindowSize,
        VSync,
        Quality,
        TouchControls,
        Controls,  ///< one button, 按键设置: opens the controls page
        RowCount
    };
    static constexpr int kBack = 0;
    static constexpr int ValueButton(int row) { return 1 + 3 * row; }
    static constexpr int LessButton(int row) { return 2 + 3 * row; }
    static constexpr int MoreButton(int row) { return 3 + 3 * row; }
    static constexpr int kButtonCount = 1 + 3 * RowCount;
    static constexpr int kVolumeStep = 10;  ///< % per step

    /// Opens the controls page; the 按键设置 row is hidden while it is unset.
    std::function<void()> OpenControls;
    /// The controls page that OpenControls shows, if any (the lobby's focus stands aside for it).
    Ref<Menu> ControlsPage;
    /// Runs after the back button has hidden this screen: the screen that opened it shows again.
    std::function<void()> OnClose;

    void Start() override;
    void Show() override;
    void Update() override;
    void OnGUI() override;

    /// Moves row `row`'s value one step (-1 back, +1 on); a list stops at its ends.
    void Step(int row, int direction);
    /// A press on the value: toggles flip, the volumes and the size list go round.
    void Advance(int row);
    /// Closes the screen: hides it, then OnClose.
    void Close();

    /// The row's name and its value as the screen shows them.
    static const char* Label(int row);
    std::string ValueText(int row) const;
    /// The row the button belongs to, or -1 (the back button).
    static int RowOf(int button) {
        return button >= 1 && button < kButtonCount ? (button - 1) / 3 : -1;
    }

private:
    bool RowShown(int row) const;
    void ShowRows();
    void RefreshTexts();
    int NextFocus(int from, int direction) const;
    void StepWindowSize(int direction, bool wrap);
};
