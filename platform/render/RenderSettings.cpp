/*
 * Works out how much fog leaves of a surface's colour and restores the scene-wide look to its
 * defaults.
 */
#include "RenderSettings.h"

#include <cmath>

float RenderSettings::FogFactor(float d) {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With start 0 and end 300, d = 75 leaves 225 / 300 = 0.75; a zero or negative span
            // becomes a hard edge at the end distance, avoiding a division by zero.
            return span > 1e-6f ? Mathf::Clamp01((fogEndDistance - d) / span)
                                : (d < fogEndDistance ? 1.0f : 0.0f);
        }
        case FogMode::Exponential:
            return Mathf::Clamp01(std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared: {
            float k = fogDensity * d;
            return Mathf::Clamp01(std::exp(-k * k));
        }
    }
    return 1.0f;
}

// Repeats the header's initialisers, so a default changed there must change here too.
void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = {0.212f, 0.227f, 0.259f, 1.0f};
    ambientIntensity = 1.0f;
    skyColor = {0.33f, 0.52f, 0.82f, 1.0f};
    horizonColor = {0.74f, 0.83f, 0.92f, 1.0f};
    groundColor = {0.37f, 0.35f, 0.33f, 1.0f};
    shadowPlaneHeight = 0.0f;
    shadowColor = {0.0f, 0.0f, 0.0f, 0.6f};
}
