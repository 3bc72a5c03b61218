#include "core/Pool.h"
#include "engine/scene/SceneObject.h"
#include "tests/world/ShopWorld.h"
#include "world/Rack.h"

#include <gtest/gtest.h>

#include <vector>

// Three racks of a shop that has just loaded break for the first time, one alone and two in one frame:
// their effects are copies the pool made at the load (copying a template in play builds its objects
// from the content), and they all come back for the next breaks.
TEST(RackBreakPool, ALevelsFirstBreaksTakeTheirEffectsFromCopiesMadeAtTheLoad) {
    ShopWorld shop;
    std::vector<game::Rack*> racks;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& rack = shop.spawn("templates/shop/TallShelf", {3.0f * static_cast<float>(i), 0, 0});
        racks.push_back(rack.getComponent<game::Rack>());
    }
    shop.runSeconds(0.5);
    game::Pool* pool = game::Pool::Instance(shop.world);
    const engine::Template& effect = *racks[0]->ParticleTemplate();
    ASSERT_EQ(pool->IdleCount(effect.instanceId()), 3u) << "one effect made ready for each rack";
    const engine::SceneObject* poolObject = game::Pool::PoolObject(shop.world);

    racks[0]->DestroyRack();
    shop.runSeconds(0.3);
    racks[1]->DestroyRack();
    racks[2]->DestroyRack();
    shop.runSeconds(0.3);
    EXPECT_EQ(pool->IdleCount(effect.instanceId()), 0u) << "every break plays one of the copies";
    shop.runSeconds(2);  // the effects go back after 1.5 s
    EXPECT_EQ(pool->IdleCount(effect.instanceId()), 3u);
    EXPECT_EQ(poolObject->childCount(), 3u) << "no copy beyond the ones made at the load";
}
