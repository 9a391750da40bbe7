#pragma once
#include "RectTransform.h"
#include "UIEvent.h"
#include "core/Component.h"
#include "core/Object.h"

/// A horizontal slider, left = minValue. Pressing or dragging inside its rectangle sets the value.
/// `fillRect` is stretched from the left to the value, `handleRect` is moved to it.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  ///< round the value to integers
    bool interactable = true;
    UIEvent<float> onValueChanged;  ///< called with the new value when it changes
    Ref<RectTransform> fillRect;    ///< its anchorMax.x follows the normalised value
    Ref<RectTransform> handleRect;  ///< its anchors' x follow the normalised value

    float value() const { return value_; }
    /// Clamps (and rounds) `v`, stores it and notifies the listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// `interactable` and every canvas group above it interactable.
    bool IsInteractable() const;
    /// Moves the fill and handle to the current value.
    void UpdateVisuals();

    void Awake() override { UpdateVisuals(); }

private:
    float Clean(float v) const;
    float value_ = 0.0f;
};
