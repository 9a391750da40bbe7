#pragma once
/// The screen (window or the headless virtual screen), in pixels.
class Screen {
public:
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool fullScreen = false;
    static inline float dpi = 96.0f;
};
