/*
 * Checks once whether a window can have parts of its back buffer copied to the screen, and
 * remembers the display and drawable for the later copies.
 */
#include "GlxParts.h"

#include <SDL_syswm.h>
#include <epoxy/glx.h>

bool GlxParts::Open(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the caller has filled in the version it was built against.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    if (!glXGetCurrentContext()) return false;  // SDL made an EGL context
    Display* display = info.info.x11.display;
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return false;
    // Stored only after every check has passed, since a nonzero drawable is what marks the object
    // as open.
    display_ = display;
    drawable_ = drawable;
    return true;
}

void GlxParts::Show(const std::vector<Rect>& parts) const {
    if (!drawable_) return;
    for (const Rect& r : parts)
        glXCopySubBufferMESA(static_cast<Display*>(display_), GLXDrawable(drawable_), int(r.x),
                             int(r.y), int(r.width), int(r.height));
}
