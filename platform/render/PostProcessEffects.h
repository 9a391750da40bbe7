#pragma once
// Overrides a post-processing profile can hold. Each has an `active` switch that the game flips
// at run time; an inactive override leaves the frame as it is.
#include "core/Math.h"

class PostProcessEffectSettings {
public:
    virtual ~PostProcessEffectSettings() = default;
    bool active = true;
};

/// Glow around bright parts of the frame: pixels brighter than `threshold` are blurred and added
/// back.
class Bloom : public PostProcessEffectSettings {
public:
    float intensity = 1.0f;  ///< >= 0, strength of the added glow
    float threshold =
        1.0f;  ///< brightness (0 = black, 1 = white, higher = HDR highlights) where glow starts
    float softKnee = 0.5f;   ///< 0-1, how gently the glow fades in below the threshold
    float diffusion = 1.0f;  ///< 0.25-4, spread of the glow (1 = about 2 % of the screen height)
    Color color = Color::white();  ///< tint of the glow
};

/// Colour grading of dark tones (lift), mid tones (gamma) and bright tones (gain), per channel:
///   c = gain x (c + lift x (1 - c));  c = c ^ (1 / gamma)
class LiftGammaGain : public PostProcessEffectSettings {
public:
    Vector3 lift{0, 0, 0};   ///< about -0.5 to 0.5; > 0 raises the shadows
    Vector3 gamma{1, 1, 1};  ///< > 0; > 1 brightens the mid tones
    Vector3 gain{1, 1, 1};   ///< >= 0; multiplies the highlights
};
