#pragma once

namespace engine {
class LayerMatrix;
}

namespace game {

// The physics layers of the shop (the table in docs/world.md) and which of them meet. Every pair
// meets but two. The hero's triggers: the shop area and the car's zone cover many goods, racks'
// boards and staff, and only ever listen for the hero, so they meet his layers alone and the
// narrowphase never tests them against the rest. A delivered salesman: he lies on the car's drop
// spot among the goods delivered before and after him, which land on him or he on them; he meets
// neither them nor another delivered salesman, since a body turned solid inside his limbs pushes
// them off his joints.
class ShopLayers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kHero = 8;
    static constexpr int kHeroTrigger = 13;
    static constexpr int kDeliveredSalesman = 14;

    static void Configure(engine::LayerMatrix& layers);
};

}  // namespace game
