#pragma once
// An RGBA image in memory, rows top to bottom, and its PNG file form. Screenshots are written
// and sprites read through here.

#include "engine/math/math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    // The pixel at (x, y) counted from the top-left corner, in [0, 1].
    Color pixel(int x, int y) const;
};

// Reads any PNG (palette, grey, 16-bit are converted) as 8-bit RGBA; logs and returns nothing
// when the file is missing or damaged.
std::optional<PixelImage> readPng(const std::filesystem::path& file);
// Writes the image as an 8-bit RGBA PNG; logs and returns false on failure.
bool writePng(const std::filesystem::path& file, const PixelImage& image);

}  // namespace engine
