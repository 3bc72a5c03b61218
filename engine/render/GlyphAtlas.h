#pragma once

#include "engine/math/Math.h"
#include "engine/render/ScreenRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Glyphs of one TrueType font baked by stb_truetype into a coverage bitmap (one byte per pixel, rows
// from the top), with the metrics to lay out and measure UTF-8 text at any pixel size. A text size is
// the font's pixel height: ascent minus descent. Pure CPU work, so headless layout code measures too.
class GlyphAtlas {
public:
    static constexpr const char* kDejaVuSansBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // DejaVu Sans, baked on first use.
    static const GlyphAtlas& dejaVuSans();

    // An empty atlas (with the reason in the log) when the font cannot be read.
    static std::unique_ptr<GlyphAtlas> load(const std::string& path, float bakeSize = 48);
    ~GlyphAtlas();

    // One glyph quad of laid-out text.
    struct Quad {
        ScreenRect rect;
        UvRect uv;
    };

    bool empty() const { return glyphs_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    bool hasGlyph(char32_t codePoint) const { return glyphs_.contains(codePoint); }

    // Width of the widest line in pixels.
    float measure(std::string_view utf8, float size) const;
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }  // negative: below the baseline
    float lineHeight(float size) const { return lineGap_ * size; }

    // Quads of the text with the first line's baseline starting at `baselineStart`; "\n" starts a new line
    // below. Code points the font lacks are drawn as "?".
    void layout(std::string_view utf8, Vec2 baselineStart, float size,
                const std::function<void(const Quad&)>& emit) const;

private:
    struct Glyph {
        Vec2 boxMin;  // relative to the pen on the baseline, y up, in units of the text size
        Vec2 boxMax;
        UvRect uv;
        float advance = 0;
    };
    struct Font;

    GlyphAtlas();
    const Glyph* find(char32_t codePoint) const;
    float kerning(char32_t left, char32_t right) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    float ascent_ = 0;
    float descent_ = 0;
    float lineGap_ = 0;
    std::unique_ptr<Font> font_;
};

}  // namespace engine
