#pragma once
// Words in the system's Chinese font, for art that carries Chinese text: the font is the one
// fontconfig prefers for "sans-serif:lang=zh-cn" (the game's own font at run time), drawn
// through SDL2_ttf.
#include <string>

#include "Raster.h"

namespace art {

/// `utf8` drawn in `fill` with an `outline` pixels wide edge of `edge`, its glyphs
/// `pixelHeight` high, on a clear canvas just large enough. An empty canvas (0 x 0) when no
/// installed font has all of its characters.
Canvas FontText(const std::string& utf8, int pixelHeight, Color fill, Color edge, int outline);

}  // namespace art
