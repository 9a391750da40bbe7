/*
 * Lets a click run the listeners only while the button is usable, and picks its tint, where
 * disabled wins over pressed.
 */
#include "Button.h"

#include "CanvasGroup.h"

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject);
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

Color Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}
