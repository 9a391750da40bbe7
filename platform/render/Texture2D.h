#pragma once
// An RGBA8 image on the CPU, uploaded by the renderer when its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LiveCounts.h"
#include "core/Math.h"

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    /// A width x height image, all white.
    Texture2D(int width, int height);
    virtual ~Texture2D();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    /// Only the alpha channel matters and the colour is white (glyph coverage): the renderer
    /// keeps one byte a pixel instead of four.
    bool whiteWithAlpha = false;

    /// A width x height image of white with alpha 0 that holds only its alpha, one byte a
    /// pixel (glyph atlases: a quarter of the memory). Reading rgba() still gives RGBA;
    /// changing it through mutableRgba() or SetRGBA turns the image into a plain RGBA one.
    static std::unique_ptr<Texture2D> Coverage(int width, int height);
    bool coverageOnly() const { return coverageOnly_; }
    /// The alpha bytes of a coverage image, rows from the top (empty for other images).
    const std::vector<uint8_t>& coverage() const { return coverage_; }
    std::vector<uint8_t>& mutableCoverage() {
        rgba_.clear();  // an expanded copy would be stale
        return coverage_;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    /// Pixels, 4 bytes each, rows from the top of the image down.
    const std::vector<uint8_t>& rgba() const { return Pixels(); }
    std::vector<uint8_t>& mutableRgba() {
        DropCoverage();
        std::vector<uint8_t>& px = Pixels();
        file_.clear();  // may be changed: the file no longer holds these pixels
        return px;
    }
    void SetPixel(int x, int y, const Color& c);  ///< y from the top
    Color GetPixel(int x, int y) const;
    /// Replaces the whole image (size must match); rows from the top.
    void SetRGBA(const uint8_t* rgba);
    void Resize(int width, int height);
    /// Marks the pixels changed so the renderer uploads them again.
    void Apply();
    uint32_t version() const { return version_; }

    /// Decodes a PNG file; null (and a message in `error`) on failure.
    static std::unique_ptr<Texture2D> LoadPNG(const std::string& path,
                                              std::string* error = nullptr);
    /// Reads only a PNG file's header now; the pixels are decoded when first read or uploaded.
    /// A scene loads many textures it never shows (every court, logo and flag), and decoding
    /// them all took a good part of the start-up. Null (and `error`) when the header is bad; a
    /// file that fails to decode later gives a white image and one warning.
    static std::unique_ptr<Texture2D> OpenPNG(const std::string& path,
                                              std::string* error = nullptr);
    /// False while the pixels of an opened PNG have not been decoded yet (or were released).
    bool decoded() const { return deferred_.empty(); }
    /// Drops the pixels of an image opened from a PNG and not changed since, once the renderer
    /// has them: reading them again decodes the file again. Others keep their pixels.
    void ReleasePixels() const;
    /// The file an opened PNG will be decoded from ("" once decoded).
    const std::string& pendingFile() const { return deferred_; }
    /// Decodes `file` (width x height) into `rgba`, white where it fails. Touches no texture and
    /// no shared state, so any thread may run it.
    static bool DecodePNGFile(const std::string& file, int width, int height,
                              std::vector<uint8_t>& rgba, std::string* error = nullptr);
    /// Takes pixels decoded elsewhere for an opened PNG that is still undecoded (main thread).
    void AdoptDecoded(std::vector<uint8_t>&& rgba);
    /// Writes RGBA rows (top first) as PNG.
    static bool SavePNG(const std::string& path, int width, int height, const uint8_t* rgba);

    /// Renderer-owned GPU object; 0 until uploaded.
    mutable uint32_t gpuId = 0;
    mutable uint32_t gpuVersion = 0;

private:
    struct Deferred {};
    Texture2D(Deferred, int width, int height, std::string file);
    std::vector<uint8_t>& Pixels() const {
        if (!deferred_.empty()) Decode();
        if (coverageOnly_ && rgba_.empty()) Expand();
        return rgba_;
    }
    /// RGBA from the coverage bytes, into rgba_.
    void Expand() const;
    /// Makes a coverage image a plain RGBA one (about to be changed as RGBA).
    void DropCoverage();
    void Decode() const;

    int width_, height_;
    mutable std::vector<uint8_t> rgba_;
    std::vector<uint8_t> coverage_;  // alpha only, for a coverage image
    bool coverageOnly_ = false;
    mutable std::string deferred_;  // the PNG still to decode
    mutable std::string file_;      // the PNG that holds exactly these pixels, if any
    uint32_t version_;
    InstanceCounter<Texture2D> counted_;
};
