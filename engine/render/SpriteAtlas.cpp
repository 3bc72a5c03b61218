#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

constexpr int kAtlasSize = 256;
constexpr float kEdgeSoftness = 1.5f;  // pixels over which an edge fades

// Alpha of a pixel at signed distance `distance` from an edge (negative inside).
float coverage(float distance) { return clamp01(0.5f - distance / kEdgeSoftness); }

// Signed distance from a rounded box centred at the origin.
float roundedBoxDistance(Vec2 point, Vec2 halfSize, float radius) {
    const Vec2 q = glm::abs(point) - halfSize + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Image paint(int width, int height, const std::function<float(Vec2)>& alphaAt) {
    Image picture(width, height);
    const Vec2 center{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(
                x, y, {1, 1, 1, alphaAt(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - center)});
        }
    }
    return picture;
}

Image disc() {
    // The soft rim is a few pixels wide so that the disc stays smooth when the UI scales it.
    return paint(128, 128, [](Vec2 p) { return clamp01((62.0f - glm::length(p)) / 4.0f); });
}

Image roundedFrame() {
    return paint(64, 32, [](Vec2 p) {
        const float distance = roundedBoxDistance(p, {31, 15}, 14);
        return coverage(std::abs(distance + 2.5f) - 2.5f);
    });
}

Image roundedBar() {
    return paint(64, 32, [](Vec2 p) { return coverage(roundedBoxDistance(p, {31, 15}, 14)); });
}

}  // namespace

const SpriteAtlas& SpriteAtlas::builtin() {
    static const SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : image_(kAtlasSize, kAtlasSize) {
    // White sits in a 4x4 patch so that bilinear filtering at its centre never reaches a neighbour.
    Sprite white = place(Image(4, 4, {1, 1, 1, 1}), 0, 0, 0);
    const float texel = 1.0f / kAtlasSize;
    white.uv = {1.5f * texel, 1.5f * texel, 2.5f * texel, 2.5f * texel};
    white.size = {1, 1};
    sprites_[int(BuiltinSprite::White)] = white;
    sprites_[int(BuiltinSprite::Disc)] = place(disc(), 8, 0, 0);
    sprites_[int(BuiltinSprite::RoundedFrame)] = place(roundedFrame(), 144, 0, 15);
    sprites_[int(BuiltinSprite::RoundedBar)] = place(roundedBar(), 144, 40, 15);
}

Sprite SpriteAtlas::place(const Image& picture, int x, int y, float sliceBorder) {
    image_.blit(picture, x, y);
    const float size = kAtlasSize;
    Sprite sprite;
    sprite.uv = {static_cast<float>(x) / size, static_cast<float>(y) / size,
                 static_cast<float>(x + picture.width()) / size, static_cast<float>(y + picture.height()) / size};
    sprite.size = {float(picture.width()), float(picture.height())};
    sprite.sliceBorder = sliceBorder;
    return sprite;
}

}  // namespace engine
