/*
 * Renders a UTF-8 string as a canvas of outlined letters. FontText collects the code points the
 * string needs, asks FindSystemFont for a face that has them, and lets SDL_ttf draw the string in
 * white. Just the alpha of that drawing is kept, as a coverage grid with a margin, and both the
 * edge and the fill are then painted from the grid. A failure at any step before the grid returns
 * an empty canvas.
 */
#include "FontText.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>

#include "gui/FontLocator.h"

namespace art {
namespace {

// The code points of `utf8` that a font must have (spaces are left to the font's defaults).
std::u32string Required(const std::string& utf8) {
    std::u32string out;
    const auto* s = reinterpret_cast<const FcChar8*>(utf8.c_str());
    int left = int(utf8.size());
    while (left > 0) {
        FcChar32 c = 0;
        const int n = FcUtf8ToUcs4(s, &c, left);
        // A malformed or cut-off sequence gives -1, which would move s backwards, so the loop ends
        // with the points read so far.
        if (n <= 0) break;
        if (c != ' ') out.push_back(char32_t(c));
        s += n;
        left -= n;
    }
    return out;
}

}  // namespace

Canvas FontText(const std::string& utf8, int pixelHeight, Color fill, Color edge, int outline) {
    FontMatch file;
    if (!FindSystemFont(Required(utf8), file)) return {};
    if (!TTF_WasInit() && TTF_Init() != 0) return {};
    TTF_Font* font = TTF_OpenFontIndex(file.file.c_str(), pixelHeight, file.faceIndex);
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!drawn) return {};
    // RGBA32 means the byte order R, G, B, A on any machine, so byte 3 of a pixel below is its
    // alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return {};
    // The glyphs' coverage, with room round it for the edge.
    const int pad = outline + 2;
    const int w = rgba->w + 2 * pad, h = rgba->h + 2 * pad;
    std::vector<float> cover(size_t(w) * size_t(h), 0.0f);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than four bytes times the width.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            cover[size_t(y + pad) * size_t(w) + size_t(x + pad)] = float(row[x * 4 + 3]) / 255.0f;
    }
    SDL_FreeSurface(rgba);
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : cover[size_t(y) * size_t(w) + size_t(x)];
    };
    Canvas cv(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The edge: the most coverage within a disc of the outline's radius.
            float around = 0.0f;
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx) {
                    const float d = std::sqrt(float(dx * dx + dy * dy));
                    if (d > float(outline) + 0.5f) continue;
                    // The weight softens the disc's border: with an outline of 3, a pixel 3 away
                    // counts fully and one 3.16 away counts 0.84.
                    around = std::max(around, at(x + dx, y + dy) *
                                                  std::min(1.0f, float(outline) + 0.5f - d + 0.5f));
                }
            cv.Blend(x, y, edge, around);
            cv.Blend(x, y, fill, at(x, y));
        }
    return cv;
}

}  // namespace art
