#pragma once
// Screen-space quads drawn above the 3D scene in submission order: the GUI passes (immediate and
// retained) submit here, the renderer draws them after the scene and then clears the list.
#include <vector>

#include "core/Math.h"

class Texture2D;

struct OverlayQuad {
    Rect rect;                           ///< pixels, origin top-left, y downwards
    const Texture2D* texture = nullptr;  ///< null = solid colour
    Rect uv{0, 0, 1, 1};                 ///< texture coordinates, (0,0) = top-left of the image
    Color color = Color::white();        ///< multiplies the texture
};

class Overlay {
public:
    static void Add(const OverlayQuad& q) { quads_.push_back(q); }
    static const std::vector<OverlayQuad>& Quads() { return quads_; }
    static void Clear() { quads_.clear(); }

private:
    static inline std::vector<OverlayQuad> quads_;
};
