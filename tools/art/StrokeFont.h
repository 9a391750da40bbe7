#pragma once
// A rounded stroke font for the Latin letters of banners and the contact sheet labels.
// Glyphs are polylines on a 4 x 6 grid (y down) drawn as capsules, so text is a distance
// field that can be outlined, filled with gradients and given a glow.
#include <string>
#include <vector>

#include "Raster.h"

namespace art {

struct TextLayout {
    std::vector<std::pair<Vec2, Vec2>> segments;  ///< in pixels
    Box bounds;                                   ///< stroke centre lines, without the width
};

/// Lays `text` out with its cap height `capHeight` pixels and its top-left at `origin`.
/// Letters are upper-cased; unknown characters advance like a space.
TextLayout LayoutText(const std::string& text, Vec2 origin, float capHeight,
                      float tracking = 0.35f);
/// Width of `text` from the first stroke to the last, in pixels.
float TextWidth(const std::string& text, float capHeight, float tracking = 0.35f);
/// Signed distance to the strokes thickened by `halfWidth` pixels.
float SdText(const TextLayout& t, Vec2 p, float halfWidth);
/// A layout centred on `centre` (both axes).
TextLayout LayoutCentred(const std::string& text, Vec2 centre, float capHeight,
                         float tracking = 0.35f);

}  // namespace art
