/*
 * Uploads 8-bit pixels as GL textures and ties each texture name to one owning object. Both
 * factories go through create(), which leaves the new texture bound on the active unit.
 */
#include "engine/render/Texture.h"

#include <utility>

namespace engine {

Texture Texture::create(int width, int height, GLenum format, const void* texels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed; with GL's default alignment of 4, a coverage row 5 texels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
                 texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return Texture(name);
}

Texture Texture::fromImage(const Image& image) {
    return create(image.width(), image.height(), GL_RGBA, image.pixels().data());
}

Texture Texture::fromCoverage(int width, int height, const std::vector<std::uint8_t>& texels) {
    return create(width, height, GL_RED, texels.data());
}

Texture& Texture::operator=(Texture&& other) noexcept {
    // The old texture passes to `other`, whose destructor deletes it.
    std::swap(name_, other.name_);
    return *this;
}

Texture::~Texture() {
    // The name is 0 after a move.
    if (name_) glDeleteTextures(1, &name_);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, name_);
}

}  // namespace engine
