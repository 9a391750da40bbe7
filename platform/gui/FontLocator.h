#pragma once
// Finds a system font for the game's texts through fontconfig.
#include <string>

struct FontMatch {
    std::string file;    ///< path of the font file
    int faceIndex = 0;   ///< face inside a collection
    std::string family;  ///< for the log
};

/// Characters of the game's own texts that the chosen font must have.
const std::u32string& GameCharacters();

/// True when the file opens as a font (quietly: for checking a user's choice).
bool FontOpens(const std::string& file, int faceIndex);

/// True when the file opens as a font and has every code point of `required`.
bool FontCovers(const std::string& file, int faceIndex, const std::u32string& required);

/// Asks fontconfig for "sans-serif:lang=zh-cn" and returns the first match, in fontconfig's order
/// of preference, that covers `required`. False when no installed font does.
bool FindSystemFont(const std::u32string& required, FontMatch& out);

/// Checks a font file the user named: it must be a readable file that opens as a font and has
/// the game's characters. False with a message for the user otherwise.
bool CheckFontFile(const std::string& file, std::string& error);
