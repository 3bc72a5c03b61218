#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string_view>

namespace engine {

// Native sizes of the sprites the renderer knows by name, for UiImage::setNativeSize.
class UiSpriteSizes {
public:
    virtual ~UiSpriteSizes() = default;
    // Pixels of the named sprite; empty for a name the renderer does not know.
    virtual std::optional<Vec2> spriteSize(std::string_view name) const = 0;
};

}  // namespace engine
