#pragma once

#include <string_view>

namespace engine {

// Text measurement as the font that draws the labels sees it. `size` is the text's pixel height,
// ascent minus descent. The renderer implements it over its glyph atlas.
class UiFontMetrics {
public:
    virtual ~UiFontMetrics() = default;
    // Width in pixels of the widest line of UTF-8 text.
    virtual float measure(std::string_view utf8, float size) const = 0;
    virtual float ascent(float size) const = 0;
    // Negative: below the baseline.
    virtual float descent(float size) const = 0;
    // Distance between the baselines of two lines.
    virtual float lineHeight(float size) const = 0;
};

}  // namespace engine
