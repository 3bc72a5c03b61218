#pragma once

#include "engine/ui/UiSpriteNames.h"

#include <vector>

namespace engine {

class Renderer;
class SpriteLibrary;
class UiDrawList;
struct Sprite;

// Draws the interface's list through the renderer. Each sprite id is looked up once (in the sprite
// library when there is one, else among the built-ins) and remembered, so a frame costs no name
// lookups; an unknown name is warned about once and drawn as a plain quad.
class UiListDrawer {
public:
    explicit UiListDrawer(const UiSpriteNames& names, const SpriteLibrary* sprites = nullptr);

    void draw(Renderer& renderer, const UiDrawList& list);

private:
    const Sprite* resolve(UiSpriteId id);

    const UiSpriteNames& names_;
    const SpriteLibrary* sprites_;
    // By id - 1: the sprite, and whether the id was looked up already.
    std::vector<const Sprite*> resolved_;
    std::vector<bool> looked_;
};

}  // namespace engine
