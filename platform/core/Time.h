#pragma once
// Engine time. Logic runs at a fixed 60 frames per game second in every mode.
class Time {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static inline float deltaTime = 0.0f;          ///< s, scaled frame time (1/60 x timeScale)
    static inline float unscaledDeltaTime = 0.0f;  ///< s, always 1/60 once running
    static inline float time = 0.0f;               ///< s, scaled time since start
    static inline float unscaledTime = 0.0f;       ///< s
    static inline float timeScale = 1.0f;          ///< >= 0; 0 freezes the match
    static inline int frameCount = 0;              ///< frames begun, from 1
    static inline float fixedDeltaTime = kFrameSeconds;
    static inline float realtimeSinceStartup = 0.0f;  ///< same as unscaledTime (deterministic)

    /// Advances the clocks for one logic frame. Called by the engine only.
    static void BeginFrame() {
        ++frameCount;
        if (!(timeScale >= 0.0f))
            timeScale = 0.0f;  // negative or NaN scales freeze rather than rewind
        unscaledDeltaTime = kFrameSeconds;
        deltaTime = kFrameSeconds * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDeltaTime;
        realtimeSinceStartup = unscaledTime;
    }
    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0.0f;
        timeScale = 1.0f;
        frameCount = 0;
    }
};
