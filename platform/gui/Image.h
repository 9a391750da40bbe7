#pragma once
#include "Graphic.h"

class Texture2D;

/// A texture (or a plain colour) stretched over the element's rectangle.
class Image : public Graphic {
public:
    const Texture2D* sprite = nullptr;  ///< null draws a solid rectangle of `color`
    bool preserveAspect = false;        ///< fit the sprite inside the rectangle, centred
};
