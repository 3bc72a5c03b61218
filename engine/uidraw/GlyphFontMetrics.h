#pragma once

#include "engine/ui/UiFontMetrics.h"

namespace engine {

// The glyph atlas that draws labels, as the interface's font metrics. It needs no GPU, so a headless
// layout measures text exactly as the window draws it.
class GlyphFontMetrics final : public UiFontMetrics {
public:
    float measure(std::string_view utf8, float size) const override;
    float ascent(float size) const override;
    float descent(float size) const override;
    float lineHeight(float size) const override;
};

}  // namespace engine
