#include "tests/hero/FakeSalesman.h"
#include "tests/hero/HeroWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "hero/HeroController.h"
#include "model/DefsFacade.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using engine::Vec3;

namespace {

constexpr float kCerealHeight = 0.644f;  // the goods' _yOffset in their templates
constexpr float kCanHeight = 0.364f;
constexpr float kJarHeight = 0.448f;
// How far each origin lies above the good's bottom: half its height less its collider's offset.
constexpr float kCerealBase = 0.322f;
constexpr float kCanBase = 0.182f;
constexpr float kJarBase = 0.224f - 0.042f;
constexpr float kChipsBase = 0.322f;

// The lowest and highest points of a good's box in the world (the goods ride upright).
float bottomOf(const game::Thing& good) {
    const auto& box = *good.sceneObject().getComponent<engine::BoxCollider>();
    return good.Body()->position().y + box.center().y - box.size().y * 0.5f;
}
float topOf(const game::Thing& good) {
    return bottomOf(good) + good.sceneObject().getComponent<engine::BoxCollider>()->size().y;
}
constexpr float kInscriptionOffset = 0.45f;

// A hero standing on the floor; goods from the content folder are released at his feet, where his
// grab zone reaches them, and left lying still.
class HeroStackTest : public ::testing::Test {
protected:
    HeroStackTest() : hero(shop.spawnHero({0, 1, 0})) { shop.runSeconds(0.3); }

    game::Thing& looseGood(const std::string& name, const Vec3& at) { return shop.looseGood(name, at); }
    // Waits until the stack holds `count` items, at most `seconds`.
    bool waitForCount(int count, double seconds) {
        const double end = shop.world.clock().time + seconds;
        while (shop.world.clock().time < end) {
            if (stack().CurrentThings() == count) return true;
            shop.frame();
        }
        return stack().CurrentThings() == count;
    }
    game::HeroGrabberModule& stack() { return hero.GrabberModule(); }
    engine::SceneObject& slot(std::size_t index) {
        return hero.sceneObject().find("Body/Hips/StackPoints")->child(index);
    }
    engine::SceneObject& inscription() { return *hero.sceneObject().find("Body/Hips/StackTop/MaxInscription"); }
    engine::SceneObject* top() { return stack().GiveAwayThing().get(); }

    HeroWorld shop;
    game::HeroController& hero;
};

}  // namespace

TEST_F(HeroStackTest, TakesAGoodOnlyOnceItsBarIsFullAndStacksEachOnTheNextSlotAtTheHeightBelowIt) {
    game::Thing& cereal = looseGood("CerealBox", {0.45f, 0.3f, 0.7f});
    // Active after 0.5 s, then the bar fills in 1 s (Strength at level 0): not yet taken at 1.4 s.
    shop.runSeconds(1.4);
    EXPECT_EQ(stack().CurrentThings(), 0);
    EXPECT_GT(cereal.CurrentProgress(), 0.8f);
    EXPECT_LT(cereal.CurrentProgress(), 1.0f);
    EXPECT_TRUE(hero.HeroPhysicsAnimator().IsArmsAnimEnable()) << "empty hands swing with the walk";
    ASSERT_TRUE(waitForCount(1, 0.3));
    EXPECT_TRUE(cereal.IsConnected());

    game::Thing& can = looseGood("SodaCan", {-0.45f, 0.3f, 0.7f});
    ASSERT_TRUE(waitForCount(2, 2));
    game::Thing& jar = looseGood("HoneyJar", {0, 0.3f, 0.9f});
    ASSERT_TRUE(waitForCount(3, 2));
    shop.runSeconds(0.6);

    EXPECT_NEAR(slot(0).localPosition().y, kCerealBase, 1e-5f);
    EXPECT_NEAR(slot(1).localPosition().y, kCerealHeight + kCanBase, 1e-5f);
    EXPECT_NEAR(slot(2).localPosition().y, kCerealHeight + kCanHeight + kJarBase, 1e-5f);
    EXPECT_NEAR(stack().YPos(), kCerealHeight + kCanHeight + kJarHeight, 1e-5f);
    // Each good has flown onto its own slot and follows it, resting on the one below, the first on
    // the slots' parent.
    const game::Thing* goods[] = {&cereal, &can, &jar};
    const float hands = slot(0).parent()->position().y;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(goods[i]->CurrentState(), game::ThingState::FollowTarget);
        EXPECT_LT(glm::distance(goods[i]->Body()->position(), slot(i).position()), 0.05f);
        EXPECT_NEAR(bottomOf(*goods[i]), i == 0 ? hands : topOf(*goods[i - 1]), 0.01f);
    }
    EXPECT_FALSE(hero.HeroPhysicsAnimator().IsArmsAnimEnable()) << "the arms hold the carrying pose";

    // The top leaves first; the next good takes the freed slot at the freed height.
    EXPECT_EQ(top(), &jar.sceneObject());
    EXPECT_NEAR(stack().YPos(), kCerealHeight + kCanHeight, 1e-5f);
    jar.sceneObject().setPosition({5, 0.3f, 5});  // out of reach
    game::Thing& second = looseGood("CerealBox", {0, 0.3f, 0.9f});
    ASSERT_TRUE(waitForCount(3, 2));
    EXPECT_TRUE(second.IsConnected());
    EXPECT_NEAR(slot(2).localPosition().y, kCerealHeight + kCanHeight + kCerealBase, 1e-5f);

    EXPECT_EQ(top(), &second.sceneObject());
    EXPECT_EQ(top(), &can.sceneObject());
    EXPECT_EQ(top(), &cereal.sceneObject());
    EXPECT_EQ(top(), nullptr) << "an empty stack gives nothing";
    EXPECT_NEAR(stack().YPos(), 0, 1e-5f);
    shop.frame();
    EXPECT_TRUE(hero.HeroPhysicsAnimator().IsArmsAnimEnable());
}

TEST_F(HeroStackTest, AFullStackAsksNoBarShowsMaxAboveItsTopAndACapacityUpgradeMakesRoomAtOnce) {
    ASSERT_EQ(stack().MaxThings(), 3);
    EXPECT_FALSE(inscription().activeSelf());
    looseGood("CerealBox", {0.45f, 0.3f, 0.7f});
    looseGood("SodaCan", {-0.45f, 0.3f, 0.7f});
    looseGood("HoneyJar", {0, 0.3f, 0.9f});
    ASSERT_TRUE(waitForCount(3, 2));
    EXPECT_TRUE(inscription().activeSelf());
    EXPECT_NEAR(inscription().localPosition().y, stack().YPos() + kInscriptionOffset, 1e-5f);

    game::Thing& fourth = looseGood("SodaCan", {0.3f, 0.3f, 0.9f});
    shop.runSeconds(2);
    EXPECT_EQ(stack().CurrentThings(), 3);
    EXPECT_FLOAT_EQ(fourth.CurrentProgress(), 0) << "the full stack does not ask, so the bar stays empty";

    game::PersistentItems::I(shop.world).Gold().SetValue(1000);
    ASSERT_TRUE(game::GameSession::Instance(shop.world)->StatsModel().LevelUp(game::StatId::Capacity));
    EXPECT_EQ(stack().MaxThings(), 4);
    EXPECT_TRUE(inscription().activeSelf()) << "the sign catches up at the next take or give";
    ASSERT_TRUE(waitForCount(4, 1.2));
    EXPECT_TRUE(fourth.IsConnected());
    EXPECT_NEAR(inscription().localPosition().y, stack().YPos() + kInscriptionOffset, 1e-5f);
    top();
    EXPECT_FALSE(inscription().activeSelf());
}

TEST_F(HeroStackTest, ACarriedItemWhoseObjectIsGoneLeavesTheStackAndTheItemsAboveCloseUp) {
    game::Thing& cereal = looseGood("CerealBox", {0.45f, 0.3f, 0.7f});
    ASSERT_TRUE(waitForCount(1, 2));
    game::Thing& can = looseGood("SodaCan", {-0.45f, 0.3f, 0.7f});
    ASSERT_TRUE(waitForCount(2, 2));
    game::Thing& jar = looseGood("HoneyJar", {0, 0.3f, 0.9f});
    ASSERT_TRUE(waitForCount(3, 2));

    // Destroyed with its level, say: gone for the stack at once, though the object lives to the
    // frame's end.
    shop.world.destroy(can.sceneObject());
    EXPECT_EQ(stack().CurrentThings(), 2);
    EXPECT_TRUE(hero.HaveThing());
    shop.runSeconds(0.05);  // the next physics step reads the list
    EXPECT_NEAR(stack().YPos(), kCerealHeight + kJarHeight, 1e-5f);
    EXPECT_NEAR(slot(2).localPosition().y, kCerealHeight + kJarBase, 1e-5f) << "the jar's slot came down onto the box";

    // The freed slot is the next one used, at the new top.
    game::Thing& refill = looseGood("ChipsBag", {0, 0.3f, 0.9f});
    ASSERT_TRUE(waitForCount(3, 2));
    EXPECT_NEAR(slot(1).localPosition().y, kCerealHeight + kJarHeight + kChipsBase, 1e-5f);

    // A vanished top never reaches the pickup as an empty handle: the item below it comes instead.
    shop.world.destroyImmediate(refill.sceneObject());
    EXPECT_EQ(hero.GiveAwayThing().get(), &jar.sceneObject());
    EXPECT_EQ(hero.GiveAwayThing().get(), &cereal.sceneObject());
    EXPECT_FALSE(hero.HaveThing());
    EXPECT_NEAR(stack().YPos(), 0, 1e-5f);
}

TEST_F(HeroStackTest, AStunnedSalesmanIsTakenOnlyWhileHisStunStateAllowsIt) {
    struct Case {
        const char* name;
        bool barFull, inStun, heroMayTake;
        bool taken;
    };
    const Case cases[] = {
        {"stunned, bar full", true, true, true, true},
        {"bar not full", false, true, true, false},
        {"bar full but up again", true, false, true, false},
        {"bar full but not to be taken now", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSalesman& salesman = makeFakeSalesman(shop.world, {0, 0.4f, 0.8f}, {0.4f, 0.4f, 0.4f});
        salesman.barFull = c.barFull;
        salesman.inStun = c.inStun;
        salesman.heroMayTake = c.heroMayTake;
        shop.runSeconds(0.1);
        EXPECT_GT(salesman.asked, 0) << "the zone asks him";
        EXPECT_EQ(stack().CurrentThings(), c.taken ? 1 : 0);
        EXPECT_EQ(salesman.carriedOn, c.taken ? &slot(0) : nullptr);
        EXPECT_NEAR(stack().YPos(), c.taken ? salesman.yOffset : 0, 1e-5f);
        const engine::SceneObject* taken = hero.GiveAwayThing().get();
        EXPECT_EQ(taken, c.taken ? &salesman.sceneObject() : nullptr) << "the stack keeps his root";
        shop.world.destroyImmediate(salesman.sceneObject());
    }
}

TEST(HeroTemplate, HasASlotForTheLargestCapacityAndAHiddenMaxSign) {
    HeroWorld shop;
    game::HeroController& hero = shop.spawnHero({0, 1, 0});
    const game::StatDef capacity = game::DefsFacade::I(shop.world).Player().GetStat(game::StatId::Capacity);
    float largest = 0;
    for (const game::StatLevelDef& level : capacity.Levels()) largest = std::max(largest, level.Value());
    EXPECT_GE(largest, 9);
    EXPECT_GE(hero.sceneObject().find("Body/Hips/StackPoints")->childCount(), static_cast<std::size_t>(largest));
    const engine::SceneObject* sign = hero.sceneObject().find("Body/Hips/StackTop/MaxInscription");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->activeSelf());
}
