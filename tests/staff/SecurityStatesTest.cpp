#include "tests/staff/StaffWorld.h"

#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "staff/SecurityController.h"
#include "world/Rack.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace {

using game::SecurityController;

constexpr const char* kRoute = "SecurityStateMovePointByPoint";
constexpr const char* kChase = "SecurityStateChaseToHero";
// Punch times are kept in float seconds; comparisons with the clock allow half a frame.
constexpr double kHalfFrame = 0.5 / 60;

engine::RigidBody& hips(SecurityController& guard) { return *guard.PhysicsAnimator().HipsBody(); }

// A guard on his feet after his first half second, walking a route along X.
struct Patrol {
    StaffWorld shop;
    SecurityController& guard = shop.spawnGuard({0, 1, 0}, {{-5, 0, 0}, {5, 0, 0}});
    Patrol() { shop.runSeconds(0.5); }
    // The hero stands at the guard's hips plus `offset`.
    void heroAt(const engine::Vec3& offset) { shop.hero->MoveTo(hips(guard).position() + offset); }
    // The hero steals close in front of him: one frame to change state, one to start the punch.
    void stealWithinReach() {
        heroAt({0, 0, 0.3f});
        shop.setStealing(true, true);
        for (int i = 0; i < 3 && !guard.StateChaseToHero.IsInPunch(); ++i) {
            shop.frame();
            heroAt({0, 0, 0.3f});
        }
    }
};

// The hips joint's heading in -180..180.
float heading(SecurityController& guard) {
    const float degrees = engine::headingDegrees(guard.PhysicsAnimator().HipsJoint()->targetRotation());
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

TEST(SecurityStates, OnlyAHeroInTheShopWithLootIsChased) {
    struct Case {
        bool inShop;
        bool carrying;
        const char* state;
    };
    for (const Case c :
         {Case{false, false, kRoute}, Case{true, false, kRoute}, Case{false, true, kRoute}, Case{true, true, kChase}}) {
        Patrol patrol;
        patrol.heroAt({0, 0, 6});
        patrol.shop.setStealing(c.inShop, c.carrying);
        patrol.shop.frame();
        EXPECT_STREQ(patrol.guard.CurrentStateName(), c.state) << "in shop " << c.inShop << ", carrying " << c.carrying;
    }
}

TEST(SecurityStates, AChangeEndsTheOperationAtOnce) {
    Patrol patrol;
    SecurityController& guard = patrol.guard;
    patrol.heroAt({0, 0, -6});
    patrol.shop.setStealing(true, false);
    const engine::Vec3 walking = guard.PhysicsMovement().Direction();
    ASSERT_GT(glm::length(walking), 0.5f);
    patrol.shop.hero->carrying = true;
    guard.SecuritySM.CurrentState()->LogicUpdate();
    ASSERT_STREQ(guard.CurrentStateName(), kChase);
    // The route step stopped at the change: his direction is still the route's, not yet toward the hero.
    EXPECT_EQ(guard.PhysicsMovement().Direction(), walking);
    // The chase entered with the light on and the club up.
    EXPECT_TRUE(guard.StateChaseToHero.RedLight()->activeSelf());
    EXPECT_FALSE(guard.PhysicsAnimator().RightArmAnimEnable());
}

TEST(SecurityStates, ChasesTheHeroStopsCloseToHimAndFacesHim) {
    Patrol patrol;
    SecurityController& guard = patrol.guard;
    patrol.heroAt({3, 0, 3});
    patrol.shop.setStealing(true, true);
    patrol.shop.frame();
    patrol.shop.frame();
    const engine::Vec3 toHero = glm::normalize(engine::Vec3{3, 0, 3});
    EXPECT_GT(glm::dot(guard.PhysicsMovement().Direction(), toHero), 0.99f);
    float closest = 1e9f;
    for (int i = 0; i < 3 * 60; ++i) {
        patrol.shop.frame();
        const engine::Vec3 gap = patrol.shop.hero->HipsPosition() - hips(guard).position();
        closest = std::min(closest, glm::length(engine::Vec3{gap.x, 0, gap.z}));
    }
    EXPECT_LT(closest, 0.5f) << "he closes in on the hero";

    // Within 0.2 he stands and takes the heading toward the hero at once.
    patrol.heroAt({0.1f, 0, 0});
    guard.SecuritySM.CurrentState()->LogicUpdate();
    EXPECT_EQ(guard.PhysicsMovement().Direction(), engine::Vec3{0});
    EXPECT_NEAR(heading(guard), -90, 1) << "the hips joint's frame is mirrored in X, so +X in the world is -90 there";
}

TEST(SecurityStates, APunchWindsUpStrikesAtHalfASecondAndTakesTheArmBackAtOne) {
    Patrol patrol;
    StaffWorld& shop = patrol.shop;
    SecurityController& guard = patrol.guard;
    shop.edit(guard.StateChaseToHero, R"({"_hitForce": 33})");
    shop.runSeconds(1.6);  // the first punch of a level waits for the clock to pass the punch delay
    patrol.stealWithinReach();
    ASSERT_STREQ(guard.CurrentStateName(), kChase);
    ASSERT_TRUE(guard.StateChaseToHero.IsInPunch());
    const double start = guard.StateChaseToHero.TimeStartPunch();
    EXPECT_NEAR(start, shop.now(), 1e-6);
    while (shop.now() < start + 0.5 - kHalfFrame) {
        EXPECT_TRUE(shop.hero->blows.empty()) << "no blow during the wind-up";
        patrol.heroAt({0, 0, 0.3f});
        shop.frame();
    }
    ASSERT_EQ(shop.hero->blows.size(), 1u);
    EXPECT_NEAR(shop.hero->blows[0].time, start + 0.5, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(shop.hero->blows[0].force, 33) << "the blow carries the guard's hit force";
    EXPECT_LT(glm::distance(shop.hero->blows[0].from, hips(guard).position()), 0.2f);
    EXPECT_TRUE(guard.StateChaseToHero.HitParticles()->activeSelf()) << "the hit effect shows";
    shop.runSeconds(0.52);
    EXPECT_FALSE(guard.StateChaseToHero.IsInPunch());
    shop.runSeconds(0.5);
    EXPECT_FALSE(guard.StateChaseToHero.HitParticles()->activeSelf()) << "the effect switches itself off";

    // The next punch waits two seconds from the start of the first.
    while (shop.now() < start + 2 - kHalfFrame) {
        EXPECT_EQ(guard.StateChaseToHero.TimeStartPunch(), start) << "at " << shop.now() - start << " s";
        patrol.heroAt({0, 0, 0.3f});
        shop.frame();
    }
    patrol.heroAt({0, 0, 0.3f});
    shop.runSeconds(0.6);
    EXPECT_GE(guard.StateChaseToHero.TimeStartPunch(), start + 2 - 1e-6);
    EXPECT_EQ(shop.hero->blows.size(), 2u);
    EXPECT_TRUE(guard.StateChaseToHero.HitParticles()->activeSelf()) << "every blow shows the effect";
}

TEST(SecurityStates, ABlowThatFindsNobodyIsNoHitAndTheChaseGoesOn) {
    Patrol patrol;
    StaffWorld& shop = patrol.shop;
    SecurityController& guard = patrol.guard;
    shop.runSeconds(1.6);
    patrol.stealWithinReach();
    ASSERT_TRUE(guard.StateChaseToHero.IsInPunch());
    patrol.heroAt({0, 0, 8});  // the hero dodges out of the hit sphere
    shop.runSeconds(0.6);
    EXPECT_TRUE(shop.hero->blows.empty());
    EXPECT_STREQ(guard.CurrentStateName(), kChase);
}

TEST(SecurityStates, ATheftEndingDuringTheWindUpKeepsTheChaseUntilTheArmIsBack) {
    Patrol patrol;
    StaffWorld& shop = patrol.shop;
    SecurityController& guard = patrol.guard;
    shop.runSeconds(1.6);
    patrol.stealWithinReach();
    ASSERT_TRUE(guard.StateChaseToHero.IsInPunch());
    const double start = guard.StateChaseToHero.TimeStartPunch();
    shop.setStealing(true, false);
    while (guard.StateChaseToHero.IsInPunch()) {
        EXPECT_STREQ(guard.CurrentStateName(), kChase);
        shop.frame();
    }
    EXPECT_NEAR(shop.now(), start + 1, 2.0 / 60);
    shop.frame();
    EXPECT_STREQ(guard.CurrentStateName(), kRoute);
    EXPECT_FALSE(guard.StateChaseToHero.RedLight()->activeSelf());
    EXPECT_TRUE(guard.PhysicsAnimator().RightArmAnimEnable());
}

TEST(SecurityStates, BackOnHisRouteHeHeadsForTheNearestPoint) {
    StaffWorld shop;
    SecurityController& guard = shop.spawnGuard({0, 1, 0}, {{-5, 0, 0}, {5, 0, 0}, {0, 0, 6}});
    shop.runSeconds(0.5);
    shop.hero->MoveTo({0, 1, 5});
    shop.setStealing(true, true);
    shop.runSeconds(2);
    shop.setStealing(false, true);
    // A punch under way finishes first.
    for (int i = 0; i < 90 && std::string(guard.CurrentStateName()) != kRoute; ++i) shop.frame();
    ASSERT_STREQ(guard.CurrentStateName(), kRoute);
    EXPECT_EQ(guard.StateMovePointByPoint.CurrentPointIndex(), 2);
}

TEST(SecurityStates, TheTutorialsFreezeStopsHisWalkButNotHisTurn) {
    Patrol patrol;
    StaffWorld& shop = patrol.shop;
    SecurityController& guard = patrol.guard;
    patrol.heroAt({0, 0, 6});
    shop.setStealing(true, true);
    guard.PhysicsMovement().SetMoveEnable(false);
    shop.runSeconds(0.3);
    const engine::Vec3 frozenAt = hips(guard).position();
    shop.runSeconds(1.5);
    EXPECT_LT(glm::length(hips(guard).position() - frozenAt), 0.35f) << "no push while frozen";
    EXPECT_NEAR(heading(guard), 0, 10) << "the hips keep turning toward the hero";

    // MoveRotation holds only while he stands.
    guard.PhysicsMovement().MoveRotation(engine::fromEuler({0, 90, 0}));
    EXPECT_NEAR(heading(guard), 0, 10);

    guard.PhysicsMovement().SetMoveEnable(true);
    shop.runSeconds(1.5);
    EXPECT_GT(hips(guard).position().z - frozenAt.z, 0.8f) << "re-enabled, he walks on at once";
}

TEST(SecurityStates, AnEmptyRouteStandsHimStill) {
    StaffWorld shop;
    SecurityController& guard = shop.spawnGuard({0, 1, 0});
    shop.runSeconds(3);
    EXPECT_STREQ(guard.CurrentStateName(), kRoute);
    EXPECT_EQ(guard.PhysicsMovement().Direction(), engine::Vec3{0});
    EXPECT_GT(hips(guard).position().y, 0.8f);
}

TEST(SecurityStates, WalkingIntoARackBreaksItUnlessHisLayerCountsAsTheHerosToo) {
    for (const bool alsoHeroMask : {false, true}) {
        StaffWorld shop;
        engine::SceneObject& shelf = shop.spawn("templates/shop/TallShelf", {0, 0, 3}, {});
        game::Rack& rack = *shelf.getComponent<game::Rack>();
        // Layers 0, 8 and, in the second case, the guards' 11.
        if (alsoHeroMask) shop.edit(rack, R"({"_heroMask": 2305})");
        shop.spawnGuard({0, 1, 0}, {{0, 0, 6}});
        shop.runSeconds(4);
        EXPECT_EQ(rack.IsDestroyed(), !alsoHeroMask) << (alsoHeroMask ? "in both masks" : "a guard");
    }
}

// A swing that follows close on the chase's start came while the club arm still crossfaded from the
// walk, and going on with that crossfade jumped the arm most of the way to the swing in one step: it
// whirled at 20 rad/s and its forearm swung 3 cm off the elbow. Each pose crossfades from where the
// arm stands.
TEST(SecurityStates, ASwingRightAfterTheChaseBeginsKeepsTheClubArmOnItsJoints) {
    Patrol patrol;
    SecurityController& guard = patrol.guard;
    patrol.shop.runSeconds(1.6);  // the first punch of a level waits for the clock to pass the punch delay
    patrol.stealWithinReach();
    ASSERT_TRUE(guard.StateChaseToHero.IsInPunch());
    float fastestArm = 0;
    float widestGap = 0;
    const engine::RigidBody& upperArm = *game::RagdollTargets::BodyOf(guard.PhysicsAnimator().Ragdoll().RightUpArm);
    for (int frame = 0; frame < 60; ++frame) {
        patrol.heroAt({0, 0, 0.3f});
        patrol.shop.frame();
        fastestArm = std::max(fastestArm, glm::length(upperArm.angularVelocity()));
        for (const engine::Handle<engine::JointTarget>& target :
             {guard.PhysicsAnimator().Ragdoll().RightUpArm, guard.PhysicsAnimator().Ragdoll().RightArm}) {
            if (const auto* joint = dynamic_cast<const engine::RagdollJoint*>(target.get()))
                widestGap = std::max(widestGap, joint->anchorGap());
        }
    }
    EXPECT_LT(fastestArm, 12.0f);
    EXPECT_LT(widestGap, 0.02f);
}
