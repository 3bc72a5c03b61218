/*
 * Checks the built-in sprite atlas by reading alpha values out of its image and by comparing
 * sprite rectangles. The shape tests go through alphaAt, which maps a fraction of a sprite to an
 * atlas pixel, so they do not depend on where a sprite sits. The cropping test compares only sizes
 * and uv edges.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Alpha of the atlas at a fraction (0..1 from the sprite's top-left) of a sprite.
float alphaAt(const Sprite& sprite, float fx, float fy) {
    const Image& image = SpriteAtlas::builtin().image();
    const float u = sprite.uv.left + (sprite.uv.right - sprite.uv.left) * fx;
    const float v = sprite.uv.top + (sprite.uv.bottom - sprite.uv.top) * fy;
    return image.pixel(int(u * static_cast<float>(image.width())), int(v * static_cast<float>(image.height()))).a;
}

TEST(SpriteAtlas, DiscIsOpaqueInsideWithASoftRim) {
    const Sprite& disc = SpriteAtlas::builtin().sprite(BuiltinSprite::Disc);
    EXPECT_EQ(disc.size, Vec2(128, 128));
    EXPECT_FLOAT_EQ(alphaAt(disc, 0.5f, 0.5f), 1);
    EXPECT_FLOAT_EQ(alphaAt(disc, 0.02f, 0.02f), 0);  // corner
    int soft = 0;
    // Walks the middle row from the left edge to the centre, so the rim is crossed once.
    for (int x = 0; x < 64; ++x) {
        const float a = alphaAt(disc, static_cast<float>(x) / 128.0f, 0.5f);
        if (a > 0.05f && a < 0.95f) ++soft;
    }
    EXPECT_GE(soft, 2) << "the rim fades over a few pixels";
}

TEST(SpriteAtlas, FrameIsHollowAndBarIsFilled) {
    const Sprite& frame = SpriteAtlas::builtin().sprite(BuiltinSprite::RoundedFrame);
    const Sprite& bar = SpriteAtlas::builtin().sprite(BuiltinSprite::RoundedBar);
    EXPECT_GT(frame.sliceBorder, 0);
    EXPECT_FLOAT_EQ(alphaAt(frame, 0.5f, 0.5f), 0);
    EXPECT_GT(alphaAt(frame, 0.5f, 2.5f / 32), 0.9f);  // on the outline
    EXPECT_FLOAT_EQ(alphaAt(bar, 0.5f, 0.5f), 1);
    // The bar is 64 by 32, so these fractions point at the middle of its first pixel.
    EXPECT_LT(alphaAt(bar, 0.5f / 64, 0.5f / 32), 0.1f);  // the rounded corner is cut away
}

TEST(SpriteAtlas, CroppingKeepsTheBottomLeftPartOfTheSprite) {
    const Sprite& bar = SpriteAtlas::builtin().sprite(BuiltinSprite::RoundedBar);
    const Sprite half = bar.cropped(0, 0, 0.5f, 1);
    EXPECT_EQ(half.size, Vec2(32, 32));
    EXPECT_FLOAT_EQ(half.uv.left, bar.uv.left);
    EXPECT_FLOAT_EQ(half.uv.right, (bar.uv.left + bar.uv.right) / 2);
    const Sprite lowQuarter = bar.cropped(0, 0, 1, 0.25f);
    EXPECT_FLOAT_EQ(lowQuarter.uv.bottom, bar.uv.bottom);  // the bottom row stays
    // v grows downward, so keeping the low quarter moves the top edge down and leaves the bottom
    // edge alone.
    EXPECT_FLOAT_EQ(lowQuarter.uv.top, bar.uv.bottom - (bar.uv.bottom - bar.uv.top) * 0.25f);
    EXPECT_EQ(bar.cropped(-1, 0, 2, 1).size, bar.size);  // fractions are clamped
}

}  // namespace
