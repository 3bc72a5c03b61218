#pragma once

#include "engine/render/Image.h"

#include "engine/render/Gl.h"

#include <cstdint>
#include <vector>

namespace engine {

// A GL texture with bilinear filtering and clamped edges, owned for its lifetime.
class Texture {
public:
    static Texture fromImage(const Image& image);
    // One byte per texel (read as the red channel), rows from the top.
    static Texture fromCoverage(int width, int height, const std::vector<std::uint8_t>& texels);

    Texture(Texture&& other) noexcept : name_(other.name_) { other.name_ = 0; }
    Texture& operator=(Texture&& other) noexcept;
    ~Texture();

    void bind(int unit) const;

private:
    explicit Texture(GLuint name) : name_(name) {}
    static Texture create(int width, int height, GLenum format, const void* texels);

    GLuint name_;
};

}  // namespace engine
