/*
 * Picks and checks font files by putting two sources in agreement. Fontconfig proposes candidates
 * with the characters it lists for them, and SDL_ttf, the library that later draws the glyphs,
 * must then open the file and confirm each character. The system search and the check of a user's
 * file both end in FontCovers, so they accept a font by the same test.
 */
#include "FontLocator.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <fstream>

const std::u32string& GameCharacters() {
    // Team marks, team names, score bar, settings labels, lobby toggle and start button.
    static const std::u32string chars = U"花葵队进球开闭男生女生小红向日比赛";
    return chars;
}

bool FontOpens(const std::string& file, int faceIndex) {
    return FontCovers(file, faceIndex, U"");
}

bool FontCovers(const std::string& file, int faceIndex, const std::u32string& required) {
    if (file.empty()) return false;
    // SDL_ttf counts its initialisations, so this pair of TTF_Init and TTF_Quit leaves the library
    // running if a Font already holds it open. Past this line the function has a single exit,
    // which keeps the count balanced.
    if (TTF_Init() != 0) return false;
    bool ok = false;
    if (TTF_Font* f = TTF_OpenFontIndex(file.c_str(), 16, faceIndex)) {
        ok = true;
        for (char32_t c : required)
            if (!TTF_GlyphIsProvided32(f, Uint32(c))) ok = false;
        TTF_CloseFont(f);
    }
    TTF_Quit();
    return ok;
}

namespace {
// Tests the character set stored in the pattern without opening the font file. The set still
// belongs to the pattern, so it is not destroyed here.
bool PatternCovers(FcPattern* p, const std::u32string& required) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    for (char32_t c : required)
        if (!FcCharSetHasChar(cs, FcChar32(c))) return false;
    return true;
}

bool Fill(FcPattern* p, FontMatch& out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    int index = 0;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcPatternGetString(p, FC_FAMILY, 0, &family);
    // The strings point into the pattern, so they are copied before the caller destroys it.
    out.file = reinterpret_cast<const char*>(file);
    out.faceIndex = index;
    out.family = family ? reinterpret_cast<const char*>(family) : "";
    return true;
}
}  // namespace

bool FindSystemFont(const std::u32string& required, FontMatch& out) {
    if (!FcInit()) return false;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pat) return false;
    // Fontconfig expects both substitutions, the configured rules and then the defaults, before a
    // pattern is matched or sorted.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    bool found = false;

    // The best match first: that is what the desktop would show for Chinese text.
    FcResult result = FcResultNoMatch;
    if (FcPattern* best = FcFontMatch(nullptr, pat, &result)) {
        // The cheap pattern test runs first, so a file is opened only when fontconfig already
        // lists the characters.
        if (PatternCovers(best, required) && Fill(best, out) &&
            FontCovers(out.file, out.faceIndex, required))
            found = true;
        FcPatternDestroy(best);
    }
    // Otherwise the rest of fontconfig's list, in its order of preference.
    if (!found) {
        // FcFalse turns trimming off, so fonts that add no new characters to those before them
        // stay in the list and get their turn.
        if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result)) {
            for (int i = 0; i < set->nfont && !found; ++i) {
                FcPattern* p = set->fonts[i];
                FontMatch m;
                if (PatternCovers(p, required) && Fill(p, m) &&
                    FontCovers(m.file, m.faceIndex, required)) {
                    out = m;
                    found = true;
                }
            }
            FcFontSetDestroy(set);
        }
    }
    FcPatternDestroy(pat);
    return found;
}

bool CheckFontFile(const std::string& file, std::string& error) {
    // With an error code the filesystem calls do not throw. A status that cannot be determined
    // counts as not existing, and a failed size query is nonzero, so the later checks decide.
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        error = "there is no such file";
    } else if (!std::filesystem::is_regular_file(status)) {
        error = "it is not a file";
    } else if (!std::ifstream(file, std::ios::binary).good()) {
        error = "it cannot be read";
    } else if (std::filesystem::file_size(file, ec) == 0) {
        error = "it is empty";
    } else if (!FontOpens(file, 0)) {
        error = "it is not a TrueType or OpenType font";
    } else if (!FontCovers(file, 0, GameCharacters())) {
        error = "it lacks the game's Chinese characters (they would show as boxes)";
    } else {
        return true;
    }
    return false;
}
