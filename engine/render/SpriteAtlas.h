#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <array>

namespace engine {

enum class BuiltinSprite {
    White,         // a solid patch for plain quads
    Disc,          // round with a soft edge: stick base and knob
    RoundedFrame,  // outline of a rounded bar, drawn sliced
    RoundedBar,    // a filled rounded bar, drawn sliced
};

// The sprites the program draws itself, generated into one texture image (texture 0 of the renderer).
// Pure CPU work, so headless code reads native sizes from it too.
class SpriteAtlas {
public:
    static const SpriteAtlas& builtin();

    const Image& image() const { return image_; }
    const Sprite& sprite(BuiltinSprite which) const { return sprites_[static_cast<std::size_t>(which)]; }

private:
    SpriteAtlas();
    Sprite place(const Image& picture, int x, int y, float sliceBorder);

    Image image_;
    std::array<Sprite, 4> sprites_;
};

}  // namespace engine
