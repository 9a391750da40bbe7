/*
 * Tracks enabled canvases in one shared list through the enable and disable callbacks, and
 * computes a canvas's pixel scale.
 */
#include "Canvas.h"

#include <algorithm>

#include "core/Screen.h"

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

float Canvas::scaleFactor() const {
    // A reference of 1080 on a 720 pixel high screen gives about 0.667.
    return referenceHeight > 0 ? float(Screen::height) / referenceHeight : 1.0f;
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return Registry();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}
