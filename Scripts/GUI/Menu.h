// Menu: the base of every menu screen, front end and match alike.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

class AudioClip;
class ButtonNew;
class Texture2D;

/// A menu screen: its object and the buttons under it are shown and hidden together, and
/// showing it can play a short whoosh. Menus wire navigation by adding callbacks to their
/// buttons when they first run — to move from A to B a button of A gets B's Show, then A's
/// Disable — and read the buttons' one-frame Clicked flag for actions that need a test first.
///
/// Without a mouse: a navigable menu keeps one focused button, drawn with a frame. The run keys
/// (by default the arrows and the pad's D-pad) move the focus to the nearest active button in
/// that direction; confirm or pass (Return, Z, the pad's A) presses it with the click's
/// animation. Back, pause or shoot (Escape, C, the pad's B or Start) presses BackButton; in a
/// menu that is not navigable only pause does, because during play the others steer and shoot.
/// The keys are ControlBindings'. A subclass that overrides Update calls Menu::Update first.
class Menu : public Component {
public:
    /// Each menu gives the role of every index it uses; a destroyed button reads null.
    std::vector<Ref<ButtonNew>> Buttons;
    Texture2D* MenuBack = nullptr;    ///< main background
    Texture2D* Back1 = nullptr;       ///< second background (main menu, store)
    bool PlayShowSound = false;       ///< Show plays MenuWoosh1
    AudioClip* MenuWoosh1 = nullptr;  ///< played on this object's own AudioSource

    bool Navigable = true;  ///< keys move a visible focus and press buttons
    int BackButton = -1;    ///< button pressed by the back keys (Escape, the pad's B); -1 none
    int DefaultFocus = 0;   ///< focused when shown (else the first active button)
    float InputDelay = 0;   ///< s after Show during which keys press nothing (held-over keys)
    int Focus = -1;         ///< the focused button; -1 none

    /// Activates the menu's object (its update and GUI pass run, and its buttons'), then plays
    /// MenuWoosh1 once when PlayShowSound is set — again on every call, even when visible.
    virtual void Show();
    /// Deactivates the menu's object and with it its buttons.
    virtual void Disable();

    /// Moves the focus and presses buttons from the keys; see the class comment.
    void Update() override;
    /// True when button `index` exists, is shown and can fire.
    bool IsActiveButton(int index) const;
    /// Moves the focus from the focused button toward (dx, dy) (screen directions, y down): to
    /// the nearest active button within 45 degrees of that way, preferring ones straight along
    /// it (ties: the lower index); stays when there is none.
    void MoveFocus(int dx, int dy);

    /// The menu's class name ("PauseMenu"), for the state dump.
    std::string ClassName() const;
    /// Button `index`, or null when the menu has no such button.
    ButtonNew* ButtonAt(int index) const;
    /// Gives button `index` the callbacks Show of `target`, then Disable of this menu.
    void AddMoveTo(int index, Menu* target);

    /// Every visible menu in creation order, with its visible buttons: {"class", "buttons":
    /// [{"index", "State", "OverallSize", "InActive", "Text", "Clicked", "rect": [left, top, width,
    /// height] px}]}.
    static nlohmann::json DumpVisible();

    /// Leaves for scene `name`. While the build has no such scene, the program ends cleanly
    /// instead (the shutdown hooks flush the saves).
    static void LoadSceneOrQuit(const std::string& name);

protected:
    /// For menus that start hidden: hides the menu unless something showed it before it ran.
    void HideOnFirstRun();

private:
    void KeepFocusOnAnActiveButton();
    void MarkFocus();

    bool shown_ = false;  // Show was called
    float shownFor_ = 0;  // s of TimeControl::Delta since Show
};
