#pragma once
// PNG files through libpng: 8-bit RGBA rows, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

/// Writes `rgba` (width x height x 4 bytes) to `path`; false and a message on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);
/// Reads any PNG as 8-bit RGBA; false and a message on failure.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba,
             std::string* error);

}  // namespace art
