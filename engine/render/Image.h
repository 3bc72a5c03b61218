#pragma once

#include "engine/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture, rows stored from the top down as in a PNG file.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    // Empty (with the reason in the log) when the file cannot be read as an image.
    static std::optional<Image> loadPng(const std::string& path);
    // False (with the reason in the log) when the file cannot be written.
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // Row 0 is the top row.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    // Copies `source` with its top-left corner at (x, y) of this image.
    void blit(const Image& source, int x, int y);

private:
    // The index of the first byte of pixel (x, y), which lies inside the image.
    std::size_t byteIndex(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
