/*
 * Holds an image in one of three forms: plain RGBA bytes, one alpha byte a pixel for coverage
 * images, or just the path of a PNG to decode later. Code that needs RGBA goes through Pixels(),
 * which decodes or expands on demand. file_ names the PNG that matches the pixels exactly, so an
 * edit clears it and ReleasePixels() drops only what can be decoded again. SetPixel() and
 * SetRGBA() leave the version alone, so Apply() has to follow them before the renderer sees the
 * change.
 */
#include "Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GpuHooks.h"
#include "core/Log.h"

namespace {
uint8_t ToByte(float v) {
    // Clamping first keeps an out-of-range channel from wrapping round in the byte: 1.2 gives 255,
    // and 0.5 gives 127.5, rounded to 128.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgba_(size_t(width_) * height_ * 4, 255),
      version_(NextContentVersion()) {}

// rgba_ stays empty until the pixels are needed. deferred_ is declared before file_, so it copies
// the path before the move takes it.
Texture2D::Texture2D(Deferred, int width, int height, std::string file)
    : width_(width),
      height_(height),
      deferred_(file),
      file_(std::move(file)),
      version_(NextContentVersion()) {}

std::unique_ptr<Texture2D> Texture2D::Coverage(int width, int height) {
    // Starting at 0 x 0 avoids allocating four bytes a pixel for the real size.
    auto t = std::make_unique<Texture2D>(0, 0);
    t->width_ = std::max(width, 0);
    t->height_ = std::max(height, 0);
    t->whiteWithAlpha = true;
    t->coverageOnly_ = true;
    t->coverage_.assign(size_t(t->width_) * size_t(t->height_), 0);
    return t;
}

void Texture2D::Expand() const {
    rgba_.assign(coverage_.size() * 4, 255);
    for (size_t i = 0; i < coverage_.size(); ++i) rgba_[i * 4 + 3] = coverage_[i];
}

// Expansion has to come before the coverage bytes are freed, since they are its source; a copy
// already expanded is reused. The swap gives the memory back, which clear() would not.
void Texture2D::DropCoverage() {
    if (!coverageOnly_) return;
    if (rgba_.empty()) Expand();
    coverageOnly_ = false;
    std::vector<uint8_t>().swap(coverage_);
}

void Texture2D::Apply() {
    version_ = NextContentVersion();
}

Texture2D::~Texture2D() {
    if (gpuId && GpuHooks::releaseTexture) GpuHooks::releaseTexture(gpuId);
}

void Texture2D::ReleasePixels() const {
    // Nothing happens when no file matches the pixels, as after an edit, or when a decode is
    // already pending.
    if (file_.empty() || !deferred_.empty()) return;
    std::vector<uint8_t>().swap(rgba_);
    deferred_ = file_;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    DropCoverage();
    uint8_t* p = &Pixels()[(size_t(y) * width_ + x) * 4];
    file_.clear();
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (coverageOnly_) return {1, 1, 1, coverage_[size_t(y) * width_ + x] / 255.0f};
    const uint8_t* p = &Pixels()[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetRGBA(const uint8_t* rgba) {
    if (!rgba) return;
    DropCoverage();
    file_.clear();
    if (!deferred_.empty()) {  // replaced whole: no need to decode the file
        deferred_.clear();
        // rgba_ is empty while a decode is pending, and the copy below takes its length from it:
        // without this nothing would be copied.
        rgba_.assign(size_t(width_) * height_ * 4, 255);
    }
    std::memcpy(rgba_.data(), rgba, rgba_.size());
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    deferred_.clear();
    file_.clear();
    coverageOnly_ = false;
    std::vector<uint8_t>().swap(coverage_);
    rgba_.assign(size_t(width_) * height_ * 4, 255);
    Apply();
}

namespace {
/// Opens a PNG's header; false (and `error`) when it is unreadable or of an unsupported size.
bool BeginPNG(png_image& image, const std::string& path, std::string* error) {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = "cannot read PNG '" + path + "': " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // A hostile header could ask for gigabytes; game art is far below this.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        if (error) *error = "PNG '" + path + "' has an unsupported size";
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<Texture2D> Texture2D::OpenPNG(const std::string& path, std::string* error) {
    png_image image;
    if (!BeginPNG(image, path, error)) return nullptr;
    png_image_free(&image);
    return std::unique_ptr<Texture2D>(
        new Texture2D(Deferred{}, int(image.width), int(image.height), path));
}

std::unique_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path, std::string* error) {
    png_image image;
    if (!BeginPNG(image, path, error)) return nullptr;
    auto tex = std::make_unique<Texture2D>(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, tex->rgba_.data(), 0, nullptr)) {
        if (error) *error = "cannot decode PNG '" + path + "': " + image.message;
        png_image_free(&image);
        return nullptr;
    }
    return tex;
}

bool Texture2D::DecodePNGFile(const std::string& file, int width, int height,
                              std::vector<uint8_t>& rgba, std::string* error) {
    rgba.assign(size_t(width) * size_t(height) * 4, 255);
    png_image image;
    if (!BeginPNG(image, file, error)) return false;
    // The buffer was sized from the caller's numbers, so a file that has grown since would be
    // decoded past its end.
    if (int(image.width) != width || int(image.height) != height) {
        png_image_free(&image);
        if (error) *error = "the file '" + file + "' changed size since it was opened";
        return false;
    }
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        if (error) *error = "cannot decode PNG '" + file + "': " + image.message;
        png_image_free(&image);
        // A decode that stops midway may have filled some rows already, so all of it is made white
        // again.
        rgba.assign(rgba.size(), 255);
        return false;
    }
    return true;
}

void Texture2D::AdoptDecoded(std::vector<uint8_t>&& rgba) {
    // Pixels decoded or replaced in the meantime win over a late batch. file_ is kept, so an
    // adopted image can still be released.
    if (deferred_.empty() || rgba.size() != size_t(width_) * size_t(height_) * 4) return;
    deferred_.clear();
    rgba_ = std::move(rgba);
}

void Texture2D::Decode() const {
    std::string file = std::move(deferred_);
    // A moved-from string has no guaranteed content, and decoded() relies on this one being empty.
    deferred_.clear();
    const std::string source = file_;
    file_.clear();  // until the file has given these pixels
    std::string error;
    if (!DecodePNGFile(file, width_, height_, rgba_, &error)) {
        Log::Warning("Texture '", name, "': ", error, "; drawn white");
        // file_ stays empty here, so the white image is never released and the failing file is not
        // tried again.
        return;
    }
    file_ = source;
}

bool Texture2D::SavePNG(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}
