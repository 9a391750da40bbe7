#pragma once
// Internal to the render library: showing parts of a window's back buffer, kept apart because
// the X11 headers it needs clash with the engine's names (Screen, Time).
#include <SDL.h>

#include <vector>

#include "core/Math.h"

/// Parts of the back buffer of an X11 window with a current GLX context whose driver has
/// GLX_MESA_copy_sub_buffer (Mesa's software renderer has): copied to the window, while the back
/// buffer keeps its whole picture.
class GlxParts {
public:
    /// False where the window cannot show parts (another video driver, EGL, no extension).
    bool Open(SDL_Window* window);
    bool open() const { return drawable_ != 0; }
    /// Rectangles in pixels, origin bottom-left.
    void Show(const std::vector<Rect>& parts) const;

private:
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};
