#pragma once
// Keyboard and gamepad focus for the retained UI: the arrow keys and the D-pad move a visible
// focus between the interactable buttons on screen by their geometry, Return, Z or the pad's A
// clicks the focused button, Escape, C or the pad's B presses the back button of the topmost
// visible panel that declares one. A game with its own key bindings supplies them (UIFocus::Keys).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

class Button;

/// Declares a panel's roles for keyboard and gamepad: the button that Escape / B presses while
/// the panel is visible, and the button that takes the focus each time the panel appears.
class FocusScope : public Component {
public:
    Ref<Button> backButton;
    Ref<Button> firstSelected;
    uint64_t firstItem = 0;  ///< or a source's target (FocusItem::id) to focus on appearing
};

/// A focus target drawn outside the retained UI (an immediate-mode button of the game).
struct FocusItem {
    uint64_t id = 0;  ///< stable while the target lives, never 0
    Rect rect;        ///< px, top-left origin
    std::function<void()> press;
};

class UIFocus {
public:
    using Source = std::function<void(std::vector<FocusItem>&)>;

    /// Off: keys move and press nothing and no frame is drawn (another focus owner, such as an
    /// immediate-mode menu, is on screen). On by default.
    static void SetEnabled(bool on);
    static bool enabled();
    /// Adds targets of the game's own to the focus order each frame; returns an id to remove it.
    static int AddSource(Source source);
    static void RemoveSource(int id);

    /// The focused retained button, or null (also when the focus is on a source's target).
    static Button* FocusedButton();
    /// Id of the focused source target, or 0.
    static uint64_t FocusedItem();
    /// Screen rectangle of the focus, px; empty when nothing is focused.
    static Rect FocusedRect();
    /// Moves the focus to `button` (when it is on screen and interactable at the next frame).
    static void Focus(Button* button);

    /// The presses the focus reads this frame.
    enum class Key { Left, Right, Up, Down, Confirm, Back };
    /// Where they come from; unset, the default keys and pad buttons above.
    static inline bool (*Keys)(Key key) = nullptr;
    static bool Pressed(Key key);

    /// Frame colour of the focus.
    static inline Color frameColor{1.0f, 0.84f, 0.2f, 1.0f};
};
