/*
 * Holds an RGBA image with four bytes per pixel, rows packed without gaps, and loads, saves and
 * edits it. Colors cross between floats and bytes at the pixel accessors, while loading, saving
 * and blitting move raw bytes. Coordinates outside the image are tolerated: reads give transparent
 * black and writes are dropped.
 */
#include "engine/render/Image.h"

#include "engine/io/AtomicFile.h"
#include "engine/log/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// Clamping first keeps out-of-range colors from wrapping in the byte; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t toByte(float value) { return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Negative sizes become 0 and give an empty image. The buffer size is computed from the clamped
// members, so they must be declared before it.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    const std::uint8_t bytes[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], bytes, 4);
}

std::optional<Image> Image::loadPng(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the decoded data matches the size of
    // the buffer it is copied into; `channels` only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        log::error("Image: cannot read '{}': {}", path, stbi_failure_reason());
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(image.pixels_.data(), data, image.pixels_.size());
    stbi_image_free(data);
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) {
        log::error("Image: cannot save '{}': the image is empty", path);
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // The error can be ignored because a missing directory makes the write below fail, and that is
    // reported.
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    // Encoded in memory first, so the file is replaced whole or not at all.
    std::string bytes;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the string
    // through the context. It appends because the encoder may deliver output in several pieces.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    std::string problem;
    if (!stbi_write_png_to_func(append, &bytes, width_, height_, 4, pixels_.data(), width_ * 4)) {
        log::error("Image: cannot encode '{}' as PNG", path);
        return false;
    }
    if (!writeFileAtomically(path, bytes, problem)) {
        log::error("Image: cannot write '{}': {}", path, problem);
        return false;
    }
    return true;
}

// Does no range check, so callers must test x and y first. In an image 10 wide, (3, 2) is byte (2
// * 10 + 3) * 4 = 92. Widening before multiplying avoids int overflow on large images.
std::size_t Image::byteIndex(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[byteIndex(x, y)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[byteIndex(x, y)];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
}

// Overwrites all four channels, alpha included, without blending. Clipping is per pixel, so the
// position may be negative: a source 4 wide at x = -2 puts its columns 2 and 3 into columns 0 and
// 1.
void Image::blit(const Image& source, int x, int y) {
    for (int row = 0; row < source.height_; ++row) {
        const int targetY = y + row;
        if (targetY < 0 || targetY >= height_) continue;
        for (int column = 0; column < source.width_; ++column) {
            const int targetX = x + column;
            if (targetX < 0 || targetX >= width_) continue;
            std::memcpy(&pixels_[byteIndex(targetX, targetY)], &source.pixels_[source.byteIndex(column, row)], 4);
        }
    }
}

}  // namespace engine
