#pragma once

#include "engine/ui/UiFontMetrics.h"

namespace engine {

// Metrics of an imaginary monospaced font, for headless runs and tests: every code point advances
// half the text size, ascent 0.8 and descent -0.2 of it, lines 1.2 of it apart.
class UiFallbackFontMetrics final : public UiFontMetrics {
public:
    static const UiFallbackFontMetrics& instance();

    float measure(std::string_view utf8, float size) const override;
    float ascent(float size) const override { return 0.8f * size; }
    float descent(float size) const override { return -0.2f * size; }
    float lineHeight(float size) const override { return 1.2f * size; }
};

}  // namespace engine
