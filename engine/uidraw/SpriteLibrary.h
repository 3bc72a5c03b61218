#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSpriteSizes.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Renderer;

// The interface's sprites by name: the renderer's built-ins ("White", "Disc", "RoundedFrame",
// "RoundedBar") and every PNG of a folder, named by its file name without ".png"
// (content/sprites/icon_coin.png is "icon_coin"). Loading decodes the pictures on the CPU, so headless
// runs know their sizes; a windowed run uploads them to the renderer once.
class SpriteLibrary final : public UiSpriteSizes {
public:
    // The built-in sprite of that name, or null.
    static const Sprite* builtin(std::string_view name);

    // Adds every .png of the folder; a file that cannot be read is logged and skipped, a missing
    // folder adds nothing. A name the built-ins use is refused with a warning.
    void loadFolder(const std::filesystem::path& folder);
    std::optional<Vec2> spriteSize(std::string_view name) const override;
    // Makes a texture of every picture loaded so far.
    void upload(Renderer& renderer);
    // The sprite to draw: a built-in or an uploaded picture; null for an unknown name.
    const Sprite* find(std::string_view name) const;
    std::size_t loadedCount() const { return pictures_.size(); }

private:
    struct Picture {
        Image image;
        std::optional<Sprite> sprite;
    };
    std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace engine
