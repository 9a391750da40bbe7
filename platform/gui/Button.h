#pragma once
#include "UIEvent.h"
#include "core/Component.h"
#include "core/Math.h"

/// A retained UI button: clicked by a left-mouse press and release inside its rectangle, or by a
/// touch that begins and ends inside it. The graphics on its own object are tinted by its state.
class Button : public Component {
public:
    UIEvent<> onClick;  ///< listeners run in the order added
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Clicks as a press would: runs the listeners when the button is active, enabled and
    /// interactable (its canvas groups included). Returns whether they ran.
    bool Click();
    /// `interactable` and every canvas group above it interactable.
    bool IsInteractable() const;
    /// A pointer is holding the button down.
    bool isPressed() const { return pressed_; }
    /// The tint for the button's current state.
    Color StateColor() const;

private:
    friend class GUISystem;
    bool pressed_ = false;
};
