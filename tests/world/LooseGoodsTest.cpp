#include "engine/physics/RigidBody.h"
#include "tests/world/ShopWorld.h"
#include "world/LooseGoods.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

// Goods laid out under a LooseGoods object become takeable as if a rack had just broken (shoved, then
// active after their delay, then a bar that fills while asked); a good outside it stays scenery.
TEST(LooseGoods, GoodsBelowItAreReleasedAtTheFirstFrameAndOthersAreNot) {
    ShopWorld shop;
    engine::SceneObject& pile = shop.world.createObject("Loose Goods");
    pile.addComponent<game::LooseGoods>();
    engine::SceneObject& shelf = shop.world.createObject("Shelf", &pile);
    game::Thing* loose = shop.spawn("templates/goods/SodaCan", {0, 0.3f, 0}).getComponent<game::Thing>();
    game::Thing* nested = shop.spawn("templates/goods/CerealBox", {1, 0.3f, 0}).getComponent<game::Thing>();
    game::Thing* outside = shop.spawn("templates/goods/SodaCan", {3, 0.3f, 0}).getComponent<game::Thing>();
    loose->sceneObject().setParent(&pile);
    nested->sceneObject().setParent(&shelf);

    shop.frame();
    EXPECT_FALSE(loose->sceneObject().getComponent<engine::RigidBody>()->isKinematic());
    EXPECT_FALSE(loose->IsActive()) << "the release delay comes first";
    ASSERT_TRUE(shop.runUntil([&] { return loose->IsActive() && nested->IsActive(); }, 1));
    EXPECT_FALSE(outside->IsActive());

    bool taken = false;
    shop.runUntil([&] { return taken = loose->CanTake(); }, 3);
    EXPECT_TRUE(taken) << "its bar fills while the stack asks";
    EXPECT_FALSE(outside->CanTake());
}
