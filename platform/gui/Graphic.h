#pragma once
#include "core/Component.h"
#include "core/Math.h"

/// A visible retained UI element (Image, Text).
class Graphic : public Component {
public:
    Color color = Color::white();  ///< multiplied with the canvas groups' alpha
    bool raycastTarget = true;  ///< presses on it go to the nearest Button or Slider at or above it
};
