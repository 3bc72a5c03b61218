#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiFontMetrics.h"
#include "engine/ui/UiSpriteSizes.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Renderer;
class UiDrawList;
}  // namespace engine

// Joins the interface toolkit to the renderer: the glyph atlas as the labels' font metrics (CPU only,
// so headless layout matches the window), sprite sizes by name, and drawing of the draw list.
class GlyphFontMetrics final : public engine::UiFontMetrics {
public:
    float measure(std::string_view utf8, float size) const override;
    float ascent(float size) const override;
    float descent(float size) const override;
    float lineHeight(float size) const override;
};

// The interface's sprites by name: the built-ins above and every PNG of a folder, named by its file
// name without ".png" (content/sprites/icon_coin.png is "icon_coin"). Loading decodes the pictures
// on the CPU, so headless runs know their sizes; a windowed run uploads them to the renderer once.
class SpriteLibrary final : public engine::UiSpriteSizes {
public:
    // Adds every .png of the folder; a file that cannot be read is logged and skipped, a missing
    // folder adds nothing. A name the built-ins use is refused with a warning.
    void loadFolder(const std::filesystem::path& folder);
    std::optional<engine::Vec2> spriteSize(std::string_view name) const override;
    // Makes a texture of every picture loaded so far.
    void upload(engine::Renderer& renderer);
    // The sprite to draw: a built-in or an uploaded picture; null for an unknown name.
    const engine::Sprite* find(std::string_view name) const;
    std::size_t loadedCount() const { return pictures_.size(); }

private:
    struct Picture {
        engine::Image image;
        std::optional<engine::Sprite> sprite;
    };
    std::map<std::string, Picture, std::less<>> pictures_;
};

// Draws the interface's list; sprite names go through `sprites` when given, else the built-ins.
// Unknown names are warned about once each and drawn as plain quads.
void drawUiList(engine::Renderer& renderer, const engine::UiDrawList& list, const SpriteLibrary* sprites = nullptr);
