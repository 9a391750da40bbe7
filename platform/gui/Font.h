#pragma once
// A TrueType font used by the GUI. Glyphs are rasterised on first use into atlas textures, one
// set per pixel size, and cached for the life of the font.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Math.h"

class Texture2D;

/// Placement of one glyph relative to the pen on the baseline's line, px.
struct GlyphInfo {
    int advance = 0;  ///< px the pen moves after this glyph
    Rect box;         ///< ink box: x from the pen, y from the top of the line; empty for spaces
    const Texture2D* page = nullptr;  ///< atlas holding the ink; null when not rasterised
    Rect uv;                          ///< the ink's part of `page`
};

class Font {
public:
    /// A font file; `faceIndex` picks a face of a collection (.ttc). Opening is lazy.
    explicit Font(std::string file, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& file() const;
    int faceIndex() const;
    /// True when the file opens. Otherwise text is measured with a fixed advance
    /// (0.6 of the size, a full size for wide characters) and not drawn.
    bool valid() const;
    /// The font has a real glyph (not the missing-glyph box) for `codepoint`.
    bool HasGlyph(char32_t codepoint) const;

    /// Distance between the tops of two lines at `size` px.
    int LineHeight(int size) const;
    /// Baseline below the top of the line at `size` px.
    int Ascent(int size) const;
    /// Metrics of one glyph; with `rasterize` its ink is put in an atlas page first.
    const GlyphInfo& Glyph(char32_t codepoint, int size, bool rasterize = false) const;

    /// The font every style without its own uses: the one set with SetDefault, else the first
    /// system font (fontconfig) that covers the game's Chinese texts.
    static Font& Default();
    /// Makes `file` the default font (program start, --font).
    static void SetDefault(const std::string& file, int faceIndex = 0);

    /// Number of atlas pages created so far (all sizes); for tests and benchmarks.
    int atlasPageCount() const;
    /// Unique to this font object for the life of the program (an address may be reused).
    uint64_t serial() const { return serial_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t serial_;
};

/// Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i);
