#include "engine/physics/RigidBody.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "model/PersistentItems.h"
#include "tests/world/ShopWorld.h"
#include "world/Rack.h"
#include "world/TakerThings.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const engine::Vec3 kCar{0, 0, -7};
const engine::Vec3 kInZone{0, 0.9f, -7};
const engine::Vec3 kAway{0, 0.9f, -15};

// A level of the game's content: a rack of `rackTemplate` at the origin, the getaway car at kCar and
// the hero's spawn point in the car's zone. The stand-in hero carries every good of the rack.
class PickupTest : public ::testing::Test {
protected:
    // The root is inactive while the rack, the car and the level's references are put in place, so
    // the level wakes with everything set. Tests never place the hero before the first delivery,
    // which is why the spawn point has to lie in the car's zone.
    void build(const char* rackTemplate) {
        engine::SceneObject& root = shop.world.createObject("Level");
        root.setActive(false);
        engine::SceneObject& spawn = shop.world.createObject("Spawn", &root);
        spawn.setPosition(kInZone);
        engine::SceneObject& racks = shop.world.createObject("Racks", &root);
        rack = shop.library.load<engine::Template>(rackTemplate)
                   .instantiate(racks, {0, 0, 0}, engine::identityRotation())
                   ->getComponent<game::Rack>();
        car = &shop.library.load<engine::Template>("templates/shop/GetawayCar")
                   .instantiate(root, kCar, engine::identityRotation())
                   ->getComponent<game::TakerThings>()
                   ->sceneObject();
        level = &root.addComponent<game::Level>();
        level->SetHeroSpawnPoint(&spawn);
        level->SetRacksContainer(&racks);
        root.setActive(true);
        shop.frame();
        level->StartGameProcess();
    }
    // Breaks the rack and puts its goods on the stand-in hero's stack (first taken at the bottom).
    void carryAllGoods() {
        rack->DestroyRack();
        // Released goods become active after half a second; the extra tenth gets past that delay
        // before they are connected.
        shop.runSeconds(0.6);
        float height = 0;
        for (const auto& handle : rack->Things()) {
            engine::SceneObject& slot = shop.world.createObject("Slot", &shop.hero->sceneObject());
            slot.setLocalPosition({0, 1.2f + height, 0});
            handle->Connect(slot);
            // Each slot sits above the summed offsets of the goods below it: with offsets of 0.3
            // and 0.2 the third slot is at 1.2 + 0.5 = 1.7.
            height += handle->YOffset();
            shop.hero->carried.emplace_back(&handle->sceneObject());
        }
    }
    // Runs until the level's progress changes or `seconds` pass; the time it changed, or -1.
    double nextDelivery(double seconds) {
        // The result is a reading of the shop's clock, not a duration, so tests subtract two of
        // them to get an interval.
        const int before = level->Progress().CurrentValue;
        if (!shop.runUntil([&] { return level->Progress().CurrentValue != before; }, seconds)) return -1;
        return shop.now();
    }
    int gold() { return game::PersistentItems::I(shop.world).Gold().Value(); }

    ShopWorld shop;
    game::Rack* rack = nullptr;
    engine::SceneObject* car = nullptr;
    game::Level* level = nullptr;
};

}  // namespace

TEST_F(PickupTest, TheCarTakesTheTopItemOncePerSecondWhileTheHeroStandsInItsZone) {
    build("templates/shop/TallShelf");
    carryAllGoods();
    // The copy keeps handles to all the goods, because the hero's own list shrinks with each
    // delivery.
    const std::vector<engine::Handle<engine::SceneObject>> stack = shop.hero->carried;
    std::vector<double> times(3);
    for (double& time : times) time = nextDelivery(1.5);
    ASSERT_NE(times[0], -1);
    EXPECT_NEAR(times[1] - times[0], 1.0, 0.03);
    EXPECT_NEAR(times[2] - times[1], 1.0, 0.03);
    EXPECT_EQ(level->Progress().CurrentValue, 3);
    EXPECT_EQ(shop.hero->carried.size(), stack.size() - 3);
    EXPECT_TRUE(stack.back()->getComponent<game::Thing>()->IsInPickup()) << "the top item leaves first";
    EXPECT_FALSE(stack.front()->getComponent<game::Thing>()->IsInPickup());

    shop.runSeconds(1.5);
    const engine::Vec3 drop = car->find("Drop Spot")->position();
    const engine::Vec3 landed = stack.back()->getComponent<game::Thing>()->Body()->position();
    EXPECT_LT(landed.x, drop.x + 0.3f) << "delivered goods lie at the drop spot or beyond it toward -X";
    EXPECT_NEAR(landed.z, drop.z, 2.5f) << "it may roll aside, not away";
}

TEST_F(PickupTest, LeavingAndComingBackWaitsOutTheDelayAndAnEmptyStackRestartsNothing) {
    build("templates/shop/TallShelf");
    carryAllGoods();
    const double first = nextDelivery(1.5);
    ASSERT_NE(first, -1);
    shop.hero->sceneObject().setPosition(kAway);
    shop.runSeconds(0.3);
    shop.hero->sceneObject().setPosition(kInZone);
    // Had coming back restarted the delay, this would read about 1.3 seconds; had it cancelled the
    // delay, about 0.3.
    EXPECT_NEAR(nextDelivery(1.5) - first, 1.0, 0.03) << "the second waits until a second after the first";

    const std::vector<engine::Handle<engine::SceneObject>> kept = shop.hero->carried;
    shop.hero->carried.clear();
    // The hero stays in the zone with his goods set aside, long enough for the one-second delay
    // after the last delivery to run out.
    shop.runSeconds(2.5);  // an empty stack in the zone: nothing to take, nothing restarted
    shop.hero->carried = kept;
    const double back = shop.now();
    EXPECT_LT(nextDelivery(0.5) - back, 0.05) << "a hero with a fresh stack is served at once";
}

TEST_F(PickupTest, TheLevelCompletesAtTwoThirdsOfItsGoodsAndPaysOnceWhileLaterDeliveriesStillCount) {
    game::PersistentItems::I(shop.world).Gold().SetValue(10);
    build("templates/shop/TallShelfFull");
    ASSERT_EQ(level->Progress().MaxValue(), 5) << "8 goods, 66 % rounded down";
    int completions = 0;
    level->OnLevelCompleted.Add([&] { ++completions; });
    carryAllGoods();
    // Four deliveries stop one short of the target of five, so input is still enabled and the gold
    // untouched.
    for (int i = 1; i <= 4; ++i) ASSERT_NE(nextDelivery(1.5), -1);
    EXPECT_TRUE(shop.inputManager->IsInputEnable());
    EXPECT_EQ(gold(), 10);

    ASSERT_NE(nextDelivery(1.5), -1);
    EXPECT_TRUE(level->IsCompleting());
    EXPECT_FALSE(shop.inputManager->IsInputEnable());
    EXPECT_EQ(gold(), 110);

    // Three of the eight goods remain, and at one a second they are gone within the four seconds.
    ASSERT_TRUE(shop.runUntil([&] { return shop.hero->carried.empty(); }, 4)) << "the spare goods go too";
    EXPECT_EQ(level->Progress().CurrentValue, 8);
    shop.runSeconds(1.5);
    EXPECT_EQ(completions, 1);
    // 10 at the start plus 100 paid at the fifth delivery; the sixth to eighth add to progress but
    // not to the gold.
    EXPECT_EQ(gold(), 110);
    EXPECT_EQ(game::Locator::Totals(shop.world)->IncomePaid, 100);
    EXPECT_EQ(game::Locator::Totals(shop.world)->GoodsDelivered, 8);
}
