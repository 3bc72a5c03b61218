/*
 * Checks that GlyphAtlas measures text, lays out one quad per drawn glyph and holds the ink those
 * quads point to. Layout hands each quad to a callback, with a rectangle for the screen, where y
 * grows upwards, and a UV rectangle into the coverage values. Missing glyphs and unreadable fonts
 * must still give usable results.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Adds up the ink under a quad. The UV fractions are scaled by the atlas size to get texel ranges,
// and coverage is stored row by row, so texel (x, y) is at y * width + x.
float coverageSum(const GlyphAtlas& atlas, const UvRect& uv) {
    const auto width = static_cast<float>(atlas.width());
    const auto height = static_cast<float>(atlas.height());
    const auto row = static_cast<std::size_t>(atlas.width());
    float sum = 0;
    for (auto y = static_cast<std::size_t>(uv.top * height); y < static_cast<std::size_t>(uv.bottom * height); ++y) {
        for (auto x = static_cast<std::size_t>(uv.left * width); x < static_cast<std::size_t>(uv.right * width); ++x) {
            sum += atlas.coverage()[y * row + x];
        }
    }
    return sum;
}

TEST(GlyphAtlas, MeasuresTextInProportionToItsSize) {
    const GlyphAtlas& font = GlyphAtlas::dejaVuSans();
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(font.measure("", 32), 0);
    const float small = font.measure("Level 3", 20);
    EXPECT_GT(small, 0);
    EXPECT_NEAR(font.measure("Level 3", 40), 2 * small, 0.01f);
    EXPECT_GT(font.measure("WWW", 20), font.measure("iii", 20));
    // The widest line counts.
    EXPECT_NEAR(font.measure("ab\nabcd\nabc", 20), font.measure("abcd", 20), 0.01f);
    // Descent is negative, as it lies below the baseline, so the difference is the full line
    // extent and matches the text size.
    EXPECT_NEAR(font.ascent(30) - font.descent(30), 30, 0.5f);
}

TEST(GlyphAtlas, LaysOutGlyphsOnTheBaselineWithInkInTheAtlas) {
    const GlyphAtlas& font = GlyphAtlas::dejaVuSans();
    std::vector<GlyphAtlas::Quad> quads;
    // The last two bytes are the UTF-8 form of é and must give one quad, not two. The line break
    // draws nothing, like the space.
    font.layout("A g\n\xC3\xA9", {100, 50}, 40, [&](const GlyphAtlas::Quad& quad) { quads.push_back(quad); });
    ASSERT_EQ(quads.size(), 3u);             // the space draws nothing
    EXPECT_NEAR(quads[0].rect.y, 50, 1.0f);  // 'A' stands on the baseline
    EXPECT_LT(quads[1].rect.y, 50 - 5);      // 'g' reaches below it
    EXPECT_GT(quads[1].rect.x, quads[0].rect.x + quads[0].rect.width);
    // y plus height is the glyph's top edge, so all of é lies below the first baseline at 50.
    EXPECT_LT(quads[2].rect.y + quads[2].rect.height, 50);  // the second line sits lower
    // The new line starts again at the x of the origin.
    EXPECT_NEAR(quads[2].rect.x, 100, 5);
    for (const auto& quad : quads) EXPECT_GT(coverageSum(font, quad.uv), 1000);
}

TEST(GlyphAtlas, MissingGlyphsFallBackToAQuestionMark) {
    const GlyphAtlas& font = GlyphAtlas::dejaVuSans();
    EXPECT_FALSE(font.hasGlyph(U'\U0001F600'));
    EXPECT_TRUE(font.hasGlyph(U'\u20AC'));
    // These four bytes are the UTF-8 form of U+1F600, so the text is as wide as one question mark
    // and not four.
    EXPECT_NEAR(font.measure("\xF0\x9F\x98\x80", 30), font.measure("?", 30), 0.01f);
}

TEST(GlyphAtlas, UnreadableFontIsReportedAndDrawsNothing) {
    log::Capture capture;
    // Loading gives an atlas even on failure, an empty one that callers can measure and lay out
    // with without checking first.
    const auto atlas = GlyphAtlas::load("/nonexistent/font.ttf");
    EXPECT_TRUE(capture.contains(log::Level::Error,
                                 "GlyphAtlas: cannot read the font '/nonexistent/font.ttf'; text will not be drawn"));
    EXPECT_TRUE(atlas->empty());
    EXPECT_EQ(atlas->measure("text", 20), 0);
    int quads = 0;
    atlas->layout("text", {0, 0}, 20, [&](const GlyphAtlas::Quad&) { ++quads; });
    EXPECT_EQ(quads, 0);
}

}  // namespace
