/*
 * Builds small shop scenes from the content's templates, destroys one object that a rack, a good,
 * the car or a level refers to, then drives the operation that needs it. Each test checks that the
 * rest of that operation still happens, and three of them also read the warnings through a log
 * capture. A capture is opened only after the object is destroyed, so setup messages stay out of
 * it.
 */
#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Template.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "tests/world/ShopWorld.h"
#include "world/Rack.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

// References the data set but that are gone at run time: the operation that needs them is skipped
// with a log line, and the rest goes on.

TEST(MissingReference, ARackWhoseBreakPointIsGoneStillBreaksWithoutParticles) {
    ShopWorld shop;
    engine::SceneObject& root = shop.spawn("templates/shop/Counter", {0, 0, 0});
    game::Rack& rack = *root.getComponent<game::Rack>();
    shop.frame();
    shop.world.destroyImmediate(*root.find("Break Point"));
    engine::log::Capture log;
    rack.DestroyRack();
    EXPECT_TRUE(rack.IsDestroyed());
    EXPECT_TRUE(log.contains(engine::log::Level::Warn, "breaks without particles"));
    EXPECT_TRUE(shop.runUntil([&] { return rack.Things().front()->IsActive(); }, 1)) << "its goods are released";
}

TEST(MissingReference, AGoodWhoseBarIsGoneFillsWithoutShowingIt) {
    ShopWorld shop;
    game::Rack& rack = *shop.spawn("templates/shop/Counter", {0, 0, 0}).getComponent<game::Rack>();
    shop.frame();
    game::Thing& thing = *rack.Things().front().get();
    shop.world.destroyImmediate(*thing.sceneObject().find("Bar"));
    rack.DestroyRack();
    ASSERT_TRUE(shop.runUntil([&] { return thing.IsActive(); }, 1));
    // A bar at the first Strength level fills in one second of asking, so 1.5 seconds leaves room
    // without hiding a stalled fill.
    EXPECT_TRUE(shop.runUntil([&] { return thing.CanTake(); }, 1.5));
}

TEST(MissingReference, ACarWhoseDropSpotIsGoneTakesNothingAndSaysSoOnce) {
    ShopWorld shop;
    engine::SceneObject& car = shop.spawn("templates/shop/GetawayCar", {0, 0, -7});
    game::Rack& rack = *shop.spawn("templates/shop/Counter", {0, 0, 0}).getComponent<game::Rack>();
    shop.frame();
    shop.world.destroyImmediate(*car.find("Drop Spot"));
    rack.DestroyRack();
    shop.runSeconds(0.6);
    engine::SceneObject& slot = shop.world.createObject("Slot", &shop.hero->sceneObject());
    slot.setLocalPosition({0, 1.2f, 0});
    rack.Things().front()->Connect(slot);
    shop.hero->carried.emplace_back(&rack.Things().front()->sceneObject());
    shop.hero->sceneObject().setPosition({0, 0.9f, -7});
    engine::log::Capture log;
    // The car takes about one good a second, so three seconds span several attempts; a warning
    // count of one shows that the retries stay silent.
    shop.runSeconds(3);
    EXPECT_EQ(shop.hero->carried.size(), 1u) << "the stack keeps what cannot be delivered";
    EXPECT_EQ(log.count(engine::log::Level::Warn), 1u);
    EXPECT_TRUE(log.contains(engine::log::Level::Warn, "_destPoint"));
}

TEST(MissingReference, ALevelWhoseRacksAreGoneAimsAtNothingAndAnUnknownHeroStaysPut) {
    ShopWorld shop;
    engine::SceneObject& root = shop.world.createObject("Level");
    // The root stays inactive until the references are set, the racks destroyed and the hero
    // cleared, so the level first wakes with them already gone.
    root.setActive(false);
    engine::SceneObject& spawn = shop.world.createObject("Spawn", &root);
    engine::SceneObject& racks = shop.world.createObject("Racks", &root);
    game::Level& level = root.addComponent<game::Level>();
    level.SetHeroSpawnPoint(&spawn);
    level.SetRacksContainer(&racks);
    shop.world.destroyImmediate(racks);
    shop.locator->SetHeroController(nullptr);
    root.setActive(true);
    engine::log::Capture log;
    shop.frame();
    EXPECT_EQ(level.Progress().MaxValue(), 0);
    EXPECT_TRUE(log.contains(engine::log::Level::Warn, "No hero"));
}
