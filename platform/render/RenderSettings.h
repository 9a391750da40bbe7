#pragma once
// Scene-wide look: fog, ambient light, sky and blob-shadow settings. They belong to the scene:
// the render system puts the defaults back before each scene's builder runs.
#include "core/Math.h"

/// Numbers as the game compares them.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;       ///< 1/m, exponential modes
    static inline float fogStartDistance = 0.0f;  ///< m from the camera, linear mode
    static inline float fogEndDistance = 300.0f;  ///< m from the camera, linear mode
    static inline Color ambientLight{0.212f, 0.227f, 0.259f,
                                     1.0f};  ///< light every lit surface gets
    static inline float ambientIntensity = 1.0f;
    /// Sky drawn by cameras with CameraClearFlags::Skybox: zenith, horizon and below the horizon.
    static inline Color skyColor{0.33f, 0.52f, 0.82f, 1.0f};
    static inline Color horizonColor{0.74f, 0.83f, 0.92f, 1.0f};
    static inline Color groundColor{0.37f, 0.35f, 0.33f, 1.0f};
    /// Height of the ground that blob shadows lie on.
    static inline float shadowPlaneHeight = 0.0f;             ///< m
    static inline Color shadowColor{0.0f, 0.0f, 0.0f, 0.6f};  ///< alpha = darkness at the centre

    /// Fraction of a surface's own colour left `distance` metres in front of the camera (along
    /// its view, as the renderer measures fog), for the current settings; 1 = no fog.
    static float FogFactor(float distance);
    static void Reset();
};
