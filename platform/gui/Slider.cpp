/*
 * Keeps a slider's value within its range and moves the fill and handle to match; every stored
 * value passes through Clean.
 */
#include "Slider.h"

#include <algorithm>
#include <cmath>

#include "CanvasGroup.h"

float Slider::Clean(float v) const {
    // std::clamp would let NaN through, and NaN never equals value_, so listeners would be called
    // every time.
    if (!std::isfinite(v)) v = minValue;
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clean(v);
    bool changed = v != value_;
    // Stored before the listeners run, so they read the new value.
    value_ = v;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

bool Slider::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject);
}

void Slider::UpdateVisuals() {
    // The limits are public and may have changed since; listeners aren't told.
    value_ = Clean(value_);
    float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) f->anchorMax.x = t;
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}
