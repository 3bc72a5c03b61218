#pragma once

namespace engine {
class LayerMatrix;
}

namespace game {

// The physics layers of the shop (the table in docs/world.md) and which of them meet. Every pair
// meets but the hero's triggers: the shop area and the car's zone cover many goods, racks' boards
// and staff, and only ever listen for the hero, so they meet his layers alone and the narrowphase
// never tests them against the rest.
class ShopLayers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kHero = 8;
    static constexpr int kHeroTrigger = 13;

    static void Configure(engine::LayerMatrix& layers);
};

}  // namespace game
