/*
 * Bakes fixed ranges of code points into one bitmap and stores each glyph's box and advance
 * divided by the bake size, so one atlas serves any text size. Measuring and layout walk the
 * decoded text with the same kerning and advance rules, which must stay in step for measured
 * widths to match the drawn text. The font data is kept after baking because kerning is still
 * looked up in it.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/log/Log.h"
#include "engine/render/Utf8.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;

// Latin, Latin-1 and Latin Extended-A, dashes, quotes, bullet and ellipsis, the euro sign and arrows.
constexpr std::pair<int, int> kRanges[] = {{32, 126}, {160, 383}, {0x2013, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193}};

}  // namespace

// The stb font info points into `bytes`, so the bytes must live as long as it and must not be
// reallocated after stbtt_InitFont. Handing over the owning pointer leaves both in place.
struct GlyphAtlas::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 0;  // font units to pixels at a text size of 1
};

// Defined here because destroying the Font pointer needs the complete type, which the header only
// declares.
GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas& GlyphAtlas::dejaVuSans() {
    // Load returns an object even on failure, so the dereference holds; a failed load leaves an
    // empty atlas for the rest of the run.
    static const std::unique_ptr<GlyphAtlas> atlas = load(kDejaVuSansBoldPath);
    return *atlas;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::load(const std::string& path, float bakeSize) {
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    std::ifstream file(path, std::ios::binary);
    auto font = std::make_unique<Font>();
    font->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) font->bytes.clear();
    if (font->bytes.empty() || !stbtt_InitFont(&font->info, font->bytes.data(), 0)) {
        log::error("GlyphAtlas: cannot read the font '{}'; text will not be drawn", path);
        return atlas;
    }
    if (bakeSize < 4) {
        log::error("GlyphAtlas: bake size {} of '{}' is too small, using 48", bakeSize, path);
        bakeSize = 48;
    }
    // The scale makes ascent minus descent equal 1. With ascent 1500, descent -500 and gap 200
    // units it is 1/2000, giving 0.75, -0.25 and a line height of 1.1.
    font->scale = stbtt_ScaleForPixelHeight(&font->info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    atlas->ascent_ = static_cast<float>(ascent) * font->scale;
    atlas->descent_ = static_cast<float>(descent) * font->scale;
    // Holds the whole baseline-to-baseline distance, not just the font's gap.
    atlas->lineGap_ = static_cast<float>(ascent - descent + lineGap) * font->scale;

    atlas->width_ = kAtlasSize;
    atlas->height_ = kAtlasSize;
    atlas->coverage_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context context;
    // Stride 0 means tightly packed rows; the 1 is the padding in pixels that keeps neighbouring
    // glyphs from bleeding into each other when sampled.
    stbtt_PackBegin(&context, atlas->coverage_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
    for (const auto& [first, last] : kRanges) {
        std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(last - first + 1));
        // A failure here is partial: the loop below still keeps the glyphs that were packed.
        if (!stbtt_PackFontRange(&context, font->bytes.data(), 0, bakeSize, first, int(packed.size()), packed.data())) {
            log::warn("GlyphAtlas: the glyphs {:#x} to {:#x} of '{}' do not all fit the atlas", first, last, path);
        }
        for (int i = 0; i < int(packed.size()); ++i) {
            const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
            const bool inFont = stbtt_FindGlyphIndex(&font->info, first + i) != 0;
            // Skipping code points the font lacks lets find() fall back to "?" instead of the
            // font's own missing-glyph shape. Zero x1 and advance mark an entry the packer never
            // filled.
            if (!inFont || (p.x1 == 0 && p.xadvance == 0)) continue;
            Glyph glyph;
            // stb measures y downwards, so the signs flip and top and bottom swap: at bake size
            // 48, yoff -36 and yoff2 0 become a box from 0 to 0.75.
            glyph.boxMin = Vec2(p.xoff, -p.yoff2) / bakeSize;
            glyph.boxMax = Vec2(p.xoff2, -p.yoff) / bakeSize;
            glyph.uv = {p.x0 / float(kAtlasSize), p.y0 / float(kAtlasSize), p.x1 / float(kAtlasSize),
                        p.y1 / float(kAtlasSize)};
            glyph.advance = p.xadvance / bakeSize;
            atlas->glyphs_[char32_t(first + i)] = glyph;
        }
    }
    stbtt_PackEnd(&context);
    atlas->font_ = std::move(font);
    return atlas;
}

const GlyphAtlas::Glyph* GlyphAtlas::find(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    // Null is returned only when "?" was not baked either, as in an empty atlas.
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float GlyphAtlas::kerning(char32_t left, char32_t right) const {
    // A left code point of 0 stands for the start of a line, where there is no pair to kern.
    if (!font_ || left == 0) return 0;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, int(left), int(right))) * font_->scale;
}

float GlyphAtlas::measure(std::string_view utf8, float size) const {
    float widest = 0;
    float line = 0;
    char32_t previous = 0;
    for (const char32_t codePoint : decodeUtf8(utf8)) {
        if (codePoint == U'\n') {
            line = 0;
            previous = 0;
            continue;
        }
        if (const Glyph* glyph = find(codePoint)) {
            // Widths add up advances rather than visible boxes, so trailing spaces count.
            line += (kerning(previous, codePoint) + glyph->advance) * size;
            widest = std::max(widest, line);
        }
        previous = codePoint;
    }
    return widest;
}

void GlyphAtlas::layout(std::string_view utf8, Vec2 baselineStart, float size,
                        const std::function<void(const Quad&)>& emit) const {
    Vec2 pen = baselineStart;
    char32_t previous = 0;
    for (const char32_t codePoint : decodeUtf8(utf8)) {
        if (codePoint == U'\n') {
            // With y up, the next line lies at a smaller y.
            pen = {baselineStart.x, pen.y - lineHeight(size)};
            previous = 0;
            continue;
        }
        const Glyph* glyph = find(codePoint);
        if (!glyph) continue;
        pen.x += kerning(previous, codePoint) * size;
        const Vec2 low = pen + glyph->boxMin * size;
        const Vec2 high = pen + glyph->boxMax * size;
        // Glyphs with an empty box, such as the space, emit no quad but still move the pen.
        if (high.x > low.x && high.y > low.y) emit({{low.x, low.y, high.x - low.x, high.y - low.y}, glyph->uv});
        pen.x += glyph->advance * size;
        previous = codePoint;
    }
}

}  // namespace engine
