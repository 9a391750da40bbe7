#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

enum class LightType { Directional, Point, Spot };

/// A light source. The renderer uses the first enabled directional light (in creation order);
/// it shines along its transform's forward. Point and spot lights are kept but not drawn.
class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;  ///< >= 0; multiplies color

    /// The light the renderer uses, or null.
    static Light* MainDirectional();
};
