#pragma once
#include <vector>

#include "core/Component.h"

/// Root of a retained UI tree drawn over the whole screen. Canvases draw in ascending
/// sortingOrder (creation order among equals); a canvas inside another is part of the outer one.
class Canvas : public Component {
public:
    int sortingOrder = 0;  ///< higher draws later, on top
    float referenceHeight =
        0.0f;  ///< px; > 0 scales pixel offsets and font sizes by screen height / this
    /// Canvas units to pixels at the current screen size.
    float scaleFactor() const;

    /// Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;
};
