#include "tests/hero/FakeSalesman.h"
#include "tests/hero/HeroWorld.h"

#include "core/Pool.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/JointTarget.h"
#include "hero/HeroController.h"
#include "staff/SalesmanController.h"
#include "world/Rack.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vec3;

namespace {

constexpr int kRackLayer = 12;

// A hero standing still on the floor, with whatever the test puts in front of him.
class HeroPunchTest : public ::testing::Test {
protected:
    HeroPunchTest() : hero(shop.spawnHero({0, 1, 0})) { shop.runSeconds(0.3); }

    // A solid post on the racks' layer: the punch zone reports it, but it is no rack.
    engine::SceneObject& post(const Vec3& at) { return box("Post", kRackLayer, at); }
    engine::SceneObject& box(const char* name, int layer, const Vec3& at) {
        engine::SceneObject& object = shop.world.createObject(name);
        object.setLayer(layer);
        object.setPosition(at);
        object.addComponent<engine::BoxCollider>().setSize({0.5f, 1.2f, 0.3f});
        return object;
    }
    FakeSalesman& salesman(const Vec3& at, bool stunned) {
        FakeSalesman& fake = makeFakeSalesman(shop.world, at, {0.5f, 1.2f, 0.3f});
        fake.inStun = stunned;
        fake.barFull = false;
        return fake;
    }
    // The start times of the strikes during the next `seconds`.
    std::vector<float> strikesDuring(double seconds) {
        std::vector<float> starts;
        const double end = shop.world.clock().time + seconds;
        float last = punch().TimeLastPunch();
        while (shop.world.clock().time < end) {
            shop.frame();
            if (punch().TimeLastPunch() != last) starts.push_back(last = punch().TimeLastPunch());
        }
        return starts;
    }
    // The number of pooled punch-hit effects that are playing, and where the last one stands.
    int hitEffects(Vec3* where = nullptr) {
        int playing = 0;
        const engine::SceneObject* pool = game::Pool::PoolObject(shop.world);
        for (std::size_t i = 0; pool != nullptr && i < pool->childCount(); ++i) {
            const engine::SceneObject& effect = pool->child(i);
            if (effect.name() != "PunchHit" || !effect.activeSelf()) continue;
            ++playing;
            if (where != nullptr) *where = effect.position();
        }
        return playing;
    }
    game::HeroPunchModule& punch() { return hero.Punch(); }
    game::HeroPhysicsAnimatorModule& animator() { return hero.HeroPhysicsAnimator(); }

    HeroWorld shop;
    game::HeroController& hero;
};

}  // namespace

TEST_F(HeroPunchTest, KicksEveryTwoSecondsWhileARackIsInReachAndStopsOnceNothingIsReported) {
    engine::SceneObject& target = post({0, 0.6f, 0.9f});
    const std::vector<float> starts = strikesDuring(7);
    // No strike before the delay has run from the clock's start; then one every 2 s, to the step.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 2, 0.021f);
    EXPECT_NEAR(starts[1] - starts[0], 2, 0.021f);
    EXPECT_NEAR(starts[2] - starts[1], 2, 0.021f);

    // Gone 1.75 s after the last strike: when the next one is due the zone last reported it 0.25 s ago.
    shop.runSeconds(starts[2] + 1.75 - shop.world.clock().time);
    shop.world.destroy(target);
    EXPECT_TRUE(strikesDuring(3).empty());
}

TEST_F(HeroPunchTest, AStrikePosesTheLeftThighForItsLengthAndThenGivesTheLegBackToTheWalk) {
    post({0, 0.6f, 0.9f});
    engine::JointTarget& thigh = *animator().Ragdoll().LeftUpLeg.get();
    while (punch().TimeLastPunch() == 0) shop.frame();
    EXPECT_FALSE(animator().IsLeftLegAnimEnable());
    EXPECT_TRUE(animator().IsRightLegAnimEnable());
    // The thigh eases toward the template's _leftLegRotationInPunch rather than jumping there.
    const engine::Quat kick = engine::fromEuler({-85, 0, 0});
    const float start = engine::angleBetween(thigh.targetRotation(), kick);
    EXPECT_GT(start, 60.0f);
    shop.runSeconds(0.15);
    EXPECT_FALSE(animator().IsLeftLegAnimEnable()) << "the strike lasts 0.2 s";
    EXPECT_LT(engine::angleBetween(thigh.targetRotation(), kick), 0.6f * start);
    shop.runSeconds(0.1);
    EXPECT_TRUE(animator().IsLeftLegAnimEnable());
}

TEST_F(HeroPunchTest, TheKickBreaksARealRackOnceAndReleasesItsGoods) {
    engine::SceneObject& shelf = shop.spawn("templates/shop/TallShelf", {0, 0, 1.35f});
    game::Rack& rack = *shelf.getComponent<game::Rack>();
    shop.runSeconds(1.5);
    EXPECT_FALSE(rack.IsDestroyed()) << "walking up to a rack does not break it";
    shop.runSeconds(0.6);
    ASSERT_TRUE(rack.IsDestroyed());
    const float first = punch().TimeLastPunch();
    for (const auto& good : rack.Things()) EXPECT_FALSE(good->Body()->isKinematic());
    // The broken rack's own collider is off, so nothing keeps the hero kicking.
    EXPECT_TRUE(strikesDuring(3).empty());
    EXPECT_FLOAT_EQ(punch().TimeLastPunch(), first);
}

TEST_F(HeroPunchTest, TheHitTakesTheFirstItCanUseAndStunsOnlyASalesmanStillOnHisFeet) {
    // The query returns the colliders nearest the hero first: the salesman comes before the post.
    FakeSalesman& standing = salesman({0.2f, 0.6f, 0.7f}, false);
    post({0, 0.6f, 1.0f});
    while (punch().TimeLastPunch() == 0) shop.frame();
    shop.runSeconds(0.15);
    EXPECT_EQ(standing.punched, 1);
    Vec3 where{0};
    EXPECT_EQ(hitEffects(&where), 1) << "the hit effect comes from the pool";
    EXPECT_LT(glm::distance(where, standing.HipsPosition()), 1e-4f);

    // Next strike: he is stunned now, so the kick goes on to the rack behind him.
    engine::SceneObject& shelf = shop.spawn("templates/shop/Counter", {0, 0, 1.45f});
    game::Rack& rack = *shelf.getComponent<game::Rack>();
    shop.runSeconds(2);
    EXPECT_EQ(standing.punched, 1);
    EXPECT_TRUE(rack.IsDestroyed());
}

TEST_F(HeroPunchTest, ASalesmanInFrontOfARackTakesTheKickThoughTheRackWasMadeFirst) {
    engine::SceneObject& shelf = shop.spawn("templates/shop/TallShelf", {0, 0, 1.35f});
    FakeSalesman& standing = salesman({0, 0.6f, 0.75f}, false);
    while (punch().TimeLastPunch() == 0) shop.frame();
    shop.runSeconds(0.15);
    EXPECT_EQ(standing.punched, 1);
    EXPECT_FALSE(shelf.getComponent<game::Rack>()->IsDestroyed());
}

TEST_F(HeroPunchTest, AMissingCapsulePointWarnsAtEachStrikeAndTheLegIsStillPosedAndReleased) {
    shop.edit(punch(), R"({"_capsuleRadius": null})", hero.sceneObject());
    engine::SceneObject& shelf = shop.spawn("templates/shop/TallShelf", {0, 0, 1.35f});
    engine::log::Capture capture;
    while (punch().TimeLastPunch() == 0) shop.frame();
    EXPECT_FALSE(animator().IsLeftLegAnimEnable());
    shop.runSeconds(0.25);
    EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "Didnt set Attack Capsule Point 1 or 2 or radius !!!"));
    EXPECT_TRUE(animator().IsLeftLegAnimEnable());
    EXPECT_FALSE(shelf.getComponent<game::Rack>()->IsDestroyed());
}

TEST_F(HeroPunchTest, ARealSalesmanKickedDownIsTakenOntoTheStackAndAClubBlowDropsHimStunnedAnew) {
    shop.runSeconds(1.8);  // the first kick is due as soon as something is in reach
    game::SalesmanController& salesman =
        *shop.spawn("templates/characters/Salesman", {0, 1, 1.0f}).getComponentInChildren<game::SalesmanController>();
    post({0.8f, 0.6f, 1.0f});
    while (punch().TimeLastPunch() == 0) shop.frame();
    shop.runSeconds(0.15);
    EXPECT_TRUE(salesman.IsInStun()) << salesman.CurrentStateName();
    EXPECT_EQ(hitEffects(), 1);

    for (int i = 0; i < 150 && !hero.HaveThing(); ++i) shop.frame();
    ASSERT_TRUE(hero.HaveThing()) << "his bar filled while the hero stood over him";
    EXPECT_STREQ(salesman.CurrentStateName(), "SalesmanStateOnHero");
    EXPECT_NEAR(hero.GrabberModule().YPos(), salesman.StackYOffset(), 1e-5f);

    hero.SecurityPunch(hero.HipsPosition() + Vec3{0, 0, 1}, 20);
    EXPECT_FALSE(hero.HaveThing());
    EXPECT_TRUE(salesman.IsInStun());
}
