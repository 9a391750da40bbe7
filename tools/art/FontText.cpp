#include "FontText.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>

namespace art {
namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

// The first font fontconfig offers for Chinese that has every character of `utf8`.
bool FindFont(const std::string& utf8, FontFile& out) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts) return false;
    bool found = false;
    for (int i = 0; i < fonts->nfont && !found; ++i) {
        FcCharSet* chars = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        bool all = true;
        const auto* s = reinterpret_cast<const FcChar8*>(utf8.c_str());
        int left = int(utf8.size());
        while (left > 0 && all) {
            FcChar32 c = 0;
            const int n = FcUtf8ToUcs4(s, &c, left);
            if (n <= 0) break;
            all = c == ' ' || FcCharSetHasChar(chars, c);
            s += n;
            left -= n;
        }
        if (all) {
            out.path = reinterpret_cast<const char*>(file);
            out.index = index;
            found = true;
        }
    }
    FcFontSetDestroy(fonts);
    return found;
}

}  // namespace

Canvas FontText(const std::string& utf8, int pixelHeight, Color fill, Color edge, int outline) {
    FontFile file;
    if (!FindFont(utf8, file)) return {};
    if (!TTF_WasInit() && TTF_Init() != 0) return {};
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelHeight, file.index);
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!drawn) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return {};
    // The glyphs' coverage, with room round it for the edge.
    const int pad = outline + 2;
    const int w = rgba->w + 2 * pad, h = rgba->h + 2 * pad;
    std::vector<float> cover(size_t(w) * size_t(h), 0.0f);
    for (int y = 0; y < rgba->h; ++y) {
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
                    around = std::max(around, at(x + dx, y + dy) *
                                                  std::min(1.0f, float(outline) + 0.5f - d + 0.5f));
                }
            cv.Blend(x, y, edge, around);
            cv.Blend(x, y, fill, at(x, y));
        }
    return cv;
}

}  // namespace art
