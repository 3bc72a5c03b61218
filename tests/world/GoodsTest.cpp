#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "flow/Locator.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"
#include "tests/world/ShopWorld.h"
#include "world/Rack.h"
#include "world/Thing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <glm/geometric.hpp>

using game::Thing;

namespace {

// A tall shelf of the game's content in a shop; `thing` is its first good.
class GoodsTest : public ::testing::Test {
protected:
    GoodsTest() {
        rack = shop.spawn("templates/shop/TallShelf", {0, 0, 0}).getComponent<game::Rack>();
        shop.frame();
        thing = rack->Things().front().get();
        bar = thing->sceneObject().find("Bar");
    }
    // Breaks the rack and waits until its goods can be taken.
    void releaseGoods() {
        rack->DestroyRack();
        ASSERT_TRUE(shop.runUntil([&] { return thing->IsActive(); }, 1));
    }
    // Asks the good once per frame for `seconds`, as the hero's grab zone does while he stands by it;
    // returns the seconds until it answered yes, or -1.
    double askFor(double seconds) {
        const double start = shop.now();
        const double end = start + seconds;
        while (shop.now() < end - 1e-9) {
            if (thing->CanTake()) return shop.now() - start;
            shop.frame();
        }
        return -1;
    }

    ShopWorld shop;
    game::Rack* rack = nullptr;
    Thing* thing = nullptr;
    engine::SceneObject* bar = nullptr;
};

}  // namespace

TEST_F(GoodsTest, AGoodOnAnIntactRackShowsNoBarAndIsNeverTakeable) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(askFor(3), -1);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(thing->Body()->isKinematic());
}

TEST_F(GoodsTest, AReleasedGoodIsTakeableAfterHalfASecondAndItsBarFillsInTheStrengthSeconds) {
    const double broken = shop.now();
    releaseGoods();
    EXPECT_NEAR(shop.now() - broken, Thing::kDefaultDelayActiveOnEnable, 0.05);
    EXPECT_FALSE(thing->Body()->isKinematic());
    ASSERT_FLOAT_EQ(thing->BarSpeed(), 1) << "the first Strength level of the game's table";

    shop.runSeconds(1.5);  // the good settles on the floor
    const double filled = askFor(2);
    EXPECT_NEAR(filled, 1.0, 0.05);
    EXPECT_TRUE(bar->activeSelf());
}

TEST_F(GoodsTest, TheBarDrainsAtTheSameRateOnceTheHeroStopsAskingAndSurvivesShortGaps) {
    releaseGoods();
    askFor(0.5);
    const float half = thing->CurrentProgress();
    EXPECT_NEAR(half, 0.5f, 0.05f);

    shop.runSeconds(0.06);  // a gap shorter than the memory of the last question keeps filling
    EXPECT_GT(thing->CurrentProgress(), half);

    shop.runSeconds(0.25);
    EXPECT_LT(thing->CurrentProgress(), half) << "draining";
    EXPECT_TRUE(bar->activeSelf()) << "a draining bar stays shown";
    shop.runSeconds(0.5);
    EXPECT_EQ(thing->CurrentProgress(), 0);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(GoodsTest, AStrengthUpgradeShortensTheFillAtOnce) {
    game::PersistentItems::I(shop.world).Gold().SetValue(1000);
    ASSERT_TRUE(game::GameSession::Instance(shop.world)->StatsModel().LevelUp(game::StatId::Strength));
    EXPECT_FLOAT_EQ(thing->BarSpeed(), 0.8f);
    releaseGoods();
    EXPECT_NEAR(askFor(2), 0.8, 0.05);
}

TEST_F(GoodsTest, ATakenGoodFliesToItsSlotInAThirdOfASecondThenFollowsIt) {
    releaseGoods();
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition(thing->Body()->position() + engine::Vec3(0, 3, 0));
    thing->Connect(slot);
    EXPECT_TRUE(thing->IsConnected());
    EXPECT_FALSE(thing->IsActive());
    EXPECT_EQ(game::Locator::Totals(shop.world)->GoodsTaken, 1);

    shop.runSeconds(0.25);
    EXPECT_EQ(thing->CurrentState(), game::ThingState::FlyToTarget);
    shop.runSeconds(0.15);
    EXPECT_EQ(thing->CurrentState(), game::ThingState::FollowTarget);

    slot.setPosition(slot.position() + engine::Vec3(1, 0, 0));
    shop.runSeconds(0.1);
    EXPECT_LT(glm::length(thing->Body()->position() - slot.position()), 0.01f);
}

TEST_F(GoodsTest, ADroppedGoodIsTakeableAgainAfterTheDelayThroughAFreshBar) {
    releaseGoods();
    shop.runSeconds(1);
    askFor(1.2);
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition({0, 2, -1});
    thing->Connect(slot);
    shop.runSeconds(0.5);
    thing->Disconnect(2);
    EXPECT_FALSE(thing->Body()->isKinematic());
    EXPECT_EQ(askFor(1.9), -1) << "untakeable while the delay runs";
    ASSERT_TRUE(shop.runUntil([&] { return thing->IsActive(); }, 0.3));
    EXPECT_EQ(thing->CurrentProgress(), 0);
    EXPECT_NEAR(askFor(2), 1.0, 0.05);
}

TEST_F(GoodsTest, ADeliveredGoodJumpsOntoTheDropSpotTumblesTowardMinusXAndIsNeverTakenAgain) {
    releaseGoods();
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition({0, 2, -2});
    thing->Connect(slot);
    shop.runSeconds(0.5);
    engine::SceneObject& drop = shop.world.createObject("Drop");
    drop.setPosition({-3, 0.5f, -2});
    thing->GoToPickup(drop);
    EXPECT_TRUE(thing->IsInPickup());
    EXPECT_FALSE(thing->IsConnected());
    EXPECT_TRUE(thing->Body()->isKinematic());
    EXPECT_EQ(game::Locator::Totals(shop.world)->GoodsDelivered, 1);

    shop.runSeconds(0.15);
    EXPECT_GT(thing->Body()->position().y, 3) << "the jump arcs high";
    shop.runSeconds(0.2);
    EXPECT_FALSE(thing->Body()->isKinematic());
    const float landed = thing->Body()->position().x;
    EXPECT_NEAR(landed, -3, 0.3f);
    shop.runSeconds(1);
    EXPECT_LT(thing->Body()->position().x, landed - 0.2f);

    EXPECT_EQ(askFor(2), -1);
    EXPECT_FALSE(bar->activeSelf());
}

// The jump ends in a kinematic move of metres per frame: a good that kept that speed when it turns
// loose would punch through the pallet's deck. One that whirled as it starts to tumble would fling the
// good on top of the pile, where it lands, over the walls.
TEST_F(GoodsTest, ADeliveredGoodLandsFromItsJumpAtRestAndLeavesThePileOnThePalletInPlace) {
    releaseGoods();
    engine::SceneObject& deck = shop.world.createObject("Deck");
    deck.setPosition({-3, 0.1f, -2});
    deck.addComponent<engine::BoxCollider>().setSize({1.3f, 0.06f, 1.1f});
    Thing& resting = *rack->Things()[1].get();
    resting.sceneObject().setPosition({-3, 0.5f, -2});
    resting.Body()->setVelocity(engine::Vec3{0});
    shop.runSeconds(1.5);
    engine::SceneObject& drop = shop.world.createObject("Drop");
    drop.setPosition(resting.Body()->position() + engine::Vec3(0, 0.1f, 0));
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition({-1, 5.8f, -2});
    thing->Connect(slot);
    shop.runSeconds(0.5);
    float fastestRise = 0;
    float lowest = 1;
    float fastestSpin = 0;
    const auto watch = [&] {
        if (!thing->Body()->isKinematic())
            fastestSpin = std::max(fastestSpin, glm::length(thing->Body()->angularVelocity()));
        fastestRise = std::max(fastestRise, resting.Body()->velocity().y);
        lowest = std::min(lowest, thing->Body()->position().y);
    };
    thing->GoToPickup(drop);
    ASSERT_TRUE(shop.runUntil(
        [&] {
            watch();
            return !thing->Body()->isKinematic();
        },
        0.5));
    EXPECT_LT(glm::length(thing->Body()->velocity()), 2.0f) << "it lands, it is not thrown";
    for (int frame = 0; frame < 90; ++frame) {
        shop.frame();
        watch();
    }
    EXPECT_LE(fastestSpin, Thing::kMaxTumbleSpeed + 0.01f) << "it tumbles, it does not whirl";
    EXPECT_LT(fastestRise, 3.0f) << "the good under it is not knocked up";
    EXPECT_GT(lowest, 0.0f) << "it stays above the street";
}

// The flight to the stack is a kinematic move, several metres a second upward; the body would
// keep that speed when let go.
TEST_F(GoodsTest, AGoodDroppedOnItsWayUpToTheStackFallsInsteadOfSailingOn) {
    releaseGoods();
    shop.runSeconds(1);
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition(thing->Body()->position() + engine::Vec3(0, 3, 0));
    thing->Connect(slot);
    shop.runSeconds(0.1);
    thing->Disconnect(1);
    EXPECT_LT(thing->Body()->velocity().y, 1);
}

TEST_F(GoodsTest, ASecondDeliveryOfAJumpingGoodReplacesTheFirstJump) {
    releaseGoods();
    engine::SceneObject& first = shop.world.createObject("First");
    first.setPosition({5, 0.5f, 0});
    engine::SceneObject& second = shop.world.createObject("Second");
    second.setPosition({-5, 0.5f, 0});
    thing->GoToPickup(first);
    shop.runSeconds(0.1);
    thing->GoToPickup(second);
    ASSERT_TRUE(shop.runUntil([&] { return !thing->Body()->isKinematic(); }, 0.5));
    EXPECT_NEAR(thing->sceneObject().position().x, -5, 0.01f) << "the first jump no longer pulls it";
}

// Goods jump onto the drop spot all through a level: once the tween pool is warm a jump allocates
// nothing of the game's own (Bullet's requests are the block pool's, which the heap serves under the
// address sanitizer). A good removed in mid-jump takes its jump with it, so its landing never runs.
TEST_F(GoodsTest, AJumpOntoTheDropSpotAllocatesNothingAndDiesWithItsGood) {
    releaseGoods();
    engine::SceneObject& drop = shop.world.createObject("Drop");
    drop.setPosition({-3, 0.5f, -2});
    thing->GoToPickup(drop);
    ASSERT_TRUE(shop.runUntil([&] { return !thing->Body()->isKinematic(); }, 0.5));
    shop.runSeconds(0.2);
    const auto gameNews = [] { return allocation_counter::count() - bullet_allocation_counter::heapCount(); };
    const std::size_t before = gameNews();
    thing->GoToPickup(drop);
    EXPECT_EQ(gameNews() - before, 0u);
    ASSERT_TRUE(shop.runUntil([&] { return !thing->Body()->isKinematic(); }, 0.5));

    thing->GoToPickup(drop);
    engine::RigidBody* body = thing->Body();
    shop.world.destroy(*thing);
    shop.runSeconds(0.5);
    EXPECT_TRUE(body->isKinematic()) << "no landing without its good";
}
