/*
 * Converts between tightly packed 8-bit RGBA buffers and PNG files. Writing goes through libpng's
 * row interface, where errors jump back to one cleanup branch, and drops the alpha channel when no
 * pixel needs it. Reading uses the simplified png_image interface, which expands whatever the file
 * holds to RGBA. Both report failure by returning false with a message that names the path.
 */
#include "Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace art {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The null checks must come first, as png_jmpbuf needs a valid png. setjmp returns 0 on the
    // direct call; a later libpng error returns here with a non-zero value and enters the cleanup.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        *error = "libpng failed while writing " + path;
        return false;
    }
    // Fully opaque images go out as RGB: a quarter less to compress and to load.
    bool opaque = true;
    // Starts at the first alpha byte and stops at the first one below 255.
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    std::vector<uint8_t> rgb;
    if (opaque) {
        rgb.resize(size_t(width) * height * 3);
        for (size_t i = 0, n = size_t(width) * height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    }
    png_init_io(png, f);
    // Level 3: the noisy surfaces come out about 15 % larger than at the default level 6, in
    // less than half the time, which keeps the whole set quick to regenerate.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint8_t* rows = opaque ? rgb.data() : rgba.data();
    // Has to agree with the colour type in the header: a row of 1024 pixels takes 3072 bytes as
    // RGB and 4096 as RGBA.
    size_t stride = size_t(width) * (opaque ? 3 : 4);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rows + y * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes buffered data, so a full disk may show up only here.
    if (std::fclose(f) != 0) {
        *error = "cannot finish " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba,
             std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        *error = path + ": " + img.message;
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so the format must be set before this line.
    rgba->resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgba->data(), 0, nullptr)) {
        *error = path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    *width = int(img.width);
    *height = int(img.height);
    return true;
}

}  // namespace art
