#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

/// A soft dark disc on the ground (RenderSettings::shadowPlaneHeight) under the object; it
/// fades as the object rises. Cheaper and steadier than real shadows for balls and players.
class BlobShadow : public Component {
public:
    BlobShadow();
    ~BlobShadow() override;

    float radius = 0.5f;      ///< m, on the ground
    float opacity = 1.0f;     ///< 0-1, times RenderSettings::shadowColor's alpha
    float fadeHeight = 6.0f;  ///< m above the ground at which the shadow has faded away
    Vector3 offset{0, 0, 0};  ///< m, world-space shift of the disc from the object

    static const std::vector<BlobShadow*>& All();
};
