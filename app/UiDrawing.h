#pragma once

#include "engine/ui/UiFontMetrics.h"
#include "engine/ui/UiSpriteSizes.h"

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

// The renderer's built-in sprites by name: "White", "Disc", "RoundedFrame", "RoundedBar".
class BuiltinSpriteSizes final : public engine::UiSpriteSizes {
public:
    std::optional<engine::Vec2> spriteSize(std::string_view name) const override;
};

void drawUiList(engine::Renderer& renderer, const engine::UiDrawList& list);
