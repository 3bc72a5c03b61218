#include "tests/staff/StaffWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "staff/SalesmanController.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using game::SalesmanController;

constexpr const char* kRoute = "SalesmanStateMovePointByPoint";
constexpr const char* kRunAway = "SalesmanStateRunAway";
constexpr const char* kStun = "SalesmanStateInStun";
constexpr const char* kOnHero = "SalesmanStateOnHero";
constexpr const char* kPickup = "SalesmanStateGoToPickup";

engine::RigidBody& hips(SalesmanController& salesman) { return *salesman.PhysicsAnimator().HipsBody(); }

float widestJointGap(SalesmanController& salesman) {
    float widest = 0;
    for (const engine::Handle<engine::JointTarget>& target : salesman.PhysicsAnimator().Ragdoll().All()) {
        if (const auto* joint = dynamic_cast<const engine::RagdollJoint*>(target.get()))
            widest = std::max(widest, joint->anchorGap());
    }
    return widest;
}

// Puts the hero about `distance` along X (`side` +1 or -1) from the hips, at a spot where the 3D
// distance in floats comes out as exactly `distance`.
void heroAtExactly(StaffWorld& shop, SalesmanController& salesman, float distance, float side = 1) {
    const engine::Vec3 from = hips(salesman).position();
    const engine::Vec3 guess = from + engine::Vec3{side * distance, 0, 0};
    for (int dz = 0; dz < 64; ++dz) {
        // Rounding can step over the exact value along X alone; a small sideways offset fills the gap.
        engine::Vec3 at = guess + engine::Vec3{0, 0, 1e-4f * static_cast<float>(dz)};
        for (int i = 0; i < 32; ++i) at.x = std::nextafter(at.x, -side * 1e9f);
        for (int i = 0; i < 64; ++i) {
            shop.hero->MoveTo(at);
            if (glm::distance(from, shop.hero->HipsPosition()) == distance) return;
            at.x = std::nextafter(at.x, side * 1e9f);
        }
    }
    FAIL() << "no spot exactly " << distance << " from the hips";
}

void logicUpdate(SalesmanController& salesman) { salesman.SalesmanSM.CurrentState()->LogicUpdate(); }

// A salesman standing on his feet after his first half second, on a route far to +Z.
struct Standing {
    StaffWorld shop;
    SalesmanController& salesman = shop.spawnSalesman({0, 1, 0}, {{0, 0, 8}, {3, 0, 8}});
    Standing() { shop.runSeconds(0.5); }
};

// The hero asks for him every frame, as the stack does while he lies in the grab zone.
void askEveryFrame(StaffWorld& shop, SalesmanController& salesman, double seconds, bool* tookAt = nullptr) {
    const double end = shop.now() + seconds;
    while (shop.now() < end - 1e-9) {
        const bool full = salesman.CanTake();
        if (tookAt && full) *tookAt = true;
        shop.frame();
    }
}

}  // namespace

TEST(SalesmanStates, FleeStartsCloserThanFourAndBreakAwayNeedsMoreThanFive) {
    struct Case {
        const char* from;
        float heroDistance;
        const char* to;
    };
    const Case cases[] = {
        {kRoute, 3.99f, kRunAway},  {kRoute, 4.0f, kRoute},     {kRoute, 4.5f, kRoute},
        {kRunAway, 4.5f, kRunAway}, {kRunAway, 5.0f, kRunAway}, {kRunAway, 5.01f, kRoute},
    };
    for (const Case& c : cases) {
        Standing fixture;
        SalesmanController& salesman = fixture.salesman;
        if (std::string(c.from) == kRunAway) salesman.SalesmanSM.ChangeState(&salesman.StateRunAway);
        heroAtExactly(fixture.shop, salesman, c.heroDistance);
        logicUpdate(salesman);
        EXPECT_STREQ(salesman.CurrentStateName(), c.to) << c.from << " with the hero " << c.heroDistance << " away";
    }
}

TEST(SalesmanStates, ARouteChangeLetsTheRestOfTheOperationRun) {
    Standing fixture;
    SalesmanController& salesman = fixture.salesman;
    heroAtExactly(fixture.shop, salesman, 2, -1);
    logicUpdate(salesman);
    ASSERT_STREQ(salesman.CurrentStateName(), kRunAway);
    // The route step went on after the change: the direction points at the route point, not away from the hero.
    EXPECT_GT(salesman.PhysicsMovement().Direction().z, 0.95f);
    logicUpdate(salesman);
    EXPECT_GT(salesman.PhysicsMovement().Direction().x, 0.95f);
}

TEST(SalesmanStates, RunsAwayFromTheHeroAndBackToHisRoundOnceClear) {
    StaffWorld shop;
    SalesmanController& salesman = shop.spawnSalesman({0, 1, 0}, {{0, 0, -6}});
    shop.runSeconds(0.5);
    shop.hero->MoveTo(hips(salesman).position() + engine::Vec3{-3, 0, 0});
    shop.runSeconds(0.1);
    ASSERT_STREQ(salesman.CurrentStateName(), kRunAway);
    const float startX = hips(salesman).position().x;
    shop.runSeconds(1.5);
    EXPECT_GT(hips(salesman).position().x - startX, 1.0f) << "he runs straight away from the hero";
    shop.hero->MoveTo({0, 1, -40});
    shop.frame();
    EXPECT_STREQ(salesman.CurrentStateName(), kRoute);
    // The flee step ran on after the change and still pointed him away from the hero; the route
    // takes over in the next frame.
    EXPECT_GT(salesman.PhysicsMovement().Direction().z, 0.9f);
    shop.frame();
    EXPECT_LT(salesman.PhysicsMovement().Direction().z, -0.5f);
}

TEST(SalesmanStates, APunchCurlsHimUpForTwoSecondsAndHeGetsUpOnHisRound) {
    Standing fixture;
    StaffWorld& shop = fixture.shop;
    SalesmanController& salesman = fixture.salesman;
    salesman.HeroPunch();
    const double fell = shop.now();
    ASSERT_STREQ(salesman.CurrentStateName(), kStun);
    EXPECT_TRUE(salesman.Stun().IsEmbryoPoseEnable());
    EXPECT_FALSE(salesman.PhysicsAnimator().IsAnimEnable());
    EXPECT_EQ(salesman.PhysicsMovement().Direction(), engine::Vec3{0});
    shop.runSeconds(1.0);
    EXPECT_LT(hips(salesman).position().y, 0.6f) << "the limp hips let him fall";
    while (shop.now() < fell + 2 - 1e-9) {
        EXPECT_STREQ(salesman.CurrentStateName(), kStun) << "at " << shop.now() - fell << " s";
        shop.frame();
    }
    shop.frame();
    EXPECT_STREQ(salesman.CurrentStateName(), kRoute);
    EXPECT_FALSE(salesman.Stun().IsEmbryoPoseEnable());
    EXPECT_TRUE(salesman.PhysicsAnimator().IsAnimEnable());
    shop.runSeconds(3);
    EXPECT_GT(hips(salesman).position().y, 0.8f) << "the hips drives stand him up again";
}

TEST(SalesmanStates, GettingUpWithTheHeroCloseGoesStraightIntoFleeing) {
    Standing fixture;
    SalesmanController& salesman = fixture.salesman;
    salesman.HeroPunch();
    fixture.shop.runSeconds(0.5);
    fixture.shop.hero->MoveTo(hips(salesman).position() + engine::Vec3{2, 0, 0});
    fixture.shop.runSeconds(1.6);
    EXPECT_STREQ(salesman.CurrentStateName(), kRunAway);
    EXPECT_FALSE(salesman.Stun().IsEmbryoPoseEnable());
}

TEST(SalesmanStates, WithoutGettingUpHeStaysDown) {
    Standing fixture;
    SalesmanController& salesman = fixture.salesman;
    salesman.StateInStun.IsUpEnable = false;
    salesman.HeroPunch();
    fixture.shop.runSeconds(5);
    EXPECT_STREQ(salesman.CurrentStateName(), kStun);
}

TEST(SalesmanStates, TheBarFillsInStrengthSecondsOnlyWhileStunnedAndAsked) {
    Standing fixture;
    StaffWorld& shop = fixture.shop;
    SalesmanController& salesman = fixture.salesman;
    EXPECT_FLOAT_EQ(salesman.BarSpeed(), 1.0f) << "the first level of Strength";
    askEveryFrame(shop, salesman, 0.5);
    EXPECT_EQ(salesman.CurrentProgress(), 0) << "nothing fills while he walks";

    salesman.HeroPunch();
    shop.runSeconds(0.3);
    EXPECT_EQ(salesman.CurrentProgress(), 0) << "unasked, the bar drains from 0 and stays hidden";
    bool full = false;
    askEveryFrame(shop, salesman, 0.95, &full);
    EXPECT_FALSE(full);
    EXPECT_NEAR(salesman.CurrentProgress(), 0.95, 0.03);
    askEveryFrame(shop, salesman, 0.1, &full);
    EXPECT_TRUE(full);
    EXPECT_FLOAT_EQ(salesman.CurrentProgress(), 1.0f);

    // Left alone, it drains at the rate it filled.
    shop.runSeconds(0.5);
    EXPECT_NEAR(salesman.CurrentProgress(), 0.6, 0.05);
    EXPECT_FALSE(salesman.CanTake());
}

TEST(SalesmanStates, TheStackTakesHimOnlyHalfASecondAfterHisFall) {
    Standing fixture;
    StaffWorld& shop = fixture.shop;
    SalesmanController& salesman = fixture.salesman;
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition({0, 2.5f, 0});
    salesman.HeroPunch();
    shop.runSeconds(0.4);
    EXPECT_FALSE(salesman.CanHeroTake());
    salesman.TryHeroTake(slot);
    EXPECT_STREQ(salesman.CurrentStateName(), kStun);
    shop.runSeconds(0.15);
    EXPECT_TRUE(salesman.CanHeroTake());
    salesman.TryHeroTake(slot);
    EXPECT_STREQ(salesman.CurrentStateName(), kOnHero);
}

TEST(SalesmanStates, OnTheStackHeFliesOntoHisPointWithinAThirdOfASecondAndRidesItWithoutColliding) {
    Standing fixture;
    StaffWorld& shop = fixture.shop;
    SalesmanController& salesman = fixture.salesman;
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition({1, 2.5f, 0});
    salesman.HeroPunch();
    shop.runSeconds(0.6);
    salesman.TryHeroTake(slot);
    ASSERT_STREQ(salesman.CurrentStateName(), kOnHero);
    EXPECT_TRUE(hips(salesman).isKinematic());
    EXPECT_FALSE(hips(salesman).sceneObject().getComponent<engine::Collider>()->enabled());
    shop.runSeconds(0.35);
    EXPECT_EQ(salesman.StateOnHero.CurrentState(), game::ThingState::FollowTarget);
    slot.setPosition({3, 2.5f, 1});
    shop.runSeconds(0.1);
    EXPECT_LT(glm::distance(hips(salesman).position(), slot.position()), 0.05f);
    EXPECT_TRUE(salesman.Stun().IsEmbryoPoseEnable()) << "he rides curled up";

    // A club blow on the hero drops him: a body again, stunned anew with a fresh take delay.
    salesman.DropFromStack();
    EXPECT_STREQ(salesman.CurrentStateName(), kStun);
    EXPECT_FALSE(hips(salesman).isKinematic());
    EXPECT_TRUE(hips(salesman).sceneObject().getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(salesman.CanHeroTake());
    shop.runSeconds(1);
    EXPECT_LT(hips(salesman).position().y, 0.8f) << "he falls";
}

TEST(SalesmanStates, DeliveredHeJumpsOntoTheDropSpotTumblesOffAndIgnoresPunches) {
    Standing fixture;
    StaffWorld& shop = fixture.shop;
    SalesmanController& salesman = fixture.salesman;
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition({0, 2.5f, 0});
    engine::SceneObject& drop = shop.world.createObject("Drop");
    drop.setPosition({4, 0.5f, 2});
    salesman.HeroPunch();
    shop.runSeconds(0.6);
    salesman.TryHeroTake(slot);
    shop.runSeconds(0.5);
    salesman.GoToPickup(drop);
    ASSERT_STREQ(salesman.CurrentStateName(), kPickup);
    EXPECT_TRUE(hips(salesman).isKinematic());
    salesman.HeroPunch();
    EXPECT_STREQ(salesman.CurrentStateName(), kPickup) << "a punch during the jump changes nothing";
    // His limbs hang on the kinematic hips through the jump, then take the landing's push and spin
    // with them.
    float widestGap = 0;
    while (hips(salesman).isKinematic() && shop.now() < 10) {
        shop.frame();
        widestGap = std::max(widestGap, widestJointGap(salesman));
    }
    EXPECT_LT(glm::distance(hips(salesman).sceneObject().position(), drop.position()), 0.05f);
    shop.frame();
    shop.frame();
    EXPECT_GT(glm::length(hips(salesman).angularVelocity()), 0.1f) << "and spins him";
    for (int frame = 0; frame < 3 * 60; ++frame) {
        shop.frame();
        widestGap = std::max(widestGap, widestJointGap(salesman));
    }
    // The jump takes his hips from rest to some 14 m/s in one step and turns at nine times gravity;
    // his limbs go with them (they trailed by 4 cm when only their joints pulled them along).
    EXPECT_LT(widestGap, 0.02f) << "his limbs keep to his hips";
    EXPECT_STREQ(salesman.CurrentStateName(), kPickup) << "no transition leaves the delivery";
    // His limbs trailed the jump at several metres a second; landed, the whole body comes to rest
    // beside the spot instead of sliding on across the floor.
    const engine::Vec3 lying = hips(salesman).position();
    EXPECT_LT(glm::length(engine::Vec2{lying.x - drop.position().x, lying.z - drop.position().z}), 1.5f);
    EXPECT_LT(glm::length(hips(salesman).velocity()), 0.5f);
}

// The car's drop spot holds what was delivered before him, and goods keep landing there after him:
// he lands on goods lying on the spot and a good turns solid inside him where it lands (each pushed
// his limbs 4 to 7 cm off his hips while they met him). Delivered, he meets neither.
TEST(SalesmanStates, DeliveredOntoGoodsAndUnderALandingGoodHisJointsHold) {
    Standing fixture;
    StaffWorld& shop = fixture.shop;
    SalesmanController& salesman = fixture.salesman;
    const engine::Vec3 spot{4, 0.5f, 2};
    for (const engine::Vec3& offset :
         {engine::Vec3{0, 0, 0}, engine::Vec3{-0.25f, 0, 0.1f}, engine::Vec3{0.2f, 0, -0.2f}})
        shop.spawn("templates/goods/CerealBox", engine::Vec3{spot.x, 0.15f, spot.z} + offset, {});
    engine::SceneObject& slot = shop.world.createObject("Slot");
    slot.setPosition({0, 2.5f, 0});
    engine::SceneObject& drop = shop.world.createObject("Drop");
    drop.setPosition(spot);
    salesman.HeroPunch();
    shop.runSeconds(0.6);
    salesman.TryHeroTake(slot);
    shop.runSeconds(0.5);
    salesman.GoToPickup(drop);
    float widestGap = 0;
    for (int frame = 0; frame < 2 * 60; ++frame) {
        shop.frame();
        widestGap = std::max(widestGap, widestJointGap(salesman));
    }
    EXPECT_LT(widestGap, 0.02f) << "landing on the goods";
    widestGap = 0;
    const engine::RigidBody& spine = *game::RagdollTargets::BodyOf(salesman.PhysicsAnimator().Ragdoll().Spine1);
    shop.spawn("templates/goods/SodaBottle", spine.position(), {});
    for (int frame = 0; frame < 60; ++frame) {
        shop.frame();
        widestGap = std::max(widestGap, widestJointGap(salesman));
    }
    EXPECT_LT(widestGap, 0.02f) << "a good landing inside him";
}

// The stack rises past the racks and walls beside the hero: dropped by a club blow while his body
// overlaps a shelf's side board or a wall, he turned solid inside it and was pushed out part by part,
// 6 cm off his joints (stuck in a wall, 10 cm for the rest of the level). He leaves the stack where he
// is clear of it, over the hero's hips or beside them.
TEST(SalesmanStates, DroppedFromTheStackInsideABoardOrAWallHeFallsClearOfIt) {
    struct Case {
        const char* name;
        float boardX;  // the board's or wall's centre
        float thickness;
        float slotX;    // where he rides, inside it
        float slotYaw;  // which way he rides: with 90 his back is toward the wall, his limbs away from it
    };
    const Case cases[] = {
        {"a shelf's side board", 0.6f, 0.04f, 0.6f, 0},
        {"a wall the hero stands beside", 0.88f, 0.4f, 0.95f, 90},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Standing fixture;
        StaffWorld& shop = fixture.shop;
        SalesmanController& salesman = fixture.salesman;
        shop.hero->MoveTo({1.2f, 1, 0});
        engine::SceneObject& slot = shop.world.createObject("Slot");
        slot.setPosition({test.slotX, 2.2f, 0});
        slot.setRotation(engine::fromEuler({0, test.slotYaw, 0}));
        engine::SceneObject& board = shop.world.createObject("Board");
        board.setPosition({test.boardX, 1.25f, 0});
        board.addComponent<engine::BoxCollider>().setSize({test.thickness, 2.5f, 1.2f});
        salesman.HeroPunch();
        shop.runSeconds(0.6);
        salesman.TryHeroTake(slot);
        shop.runSeconds(1);
        ASSERT_STREQ(salesman.CurrentStateName(), kOnHero);
        salesman.DropFromStack();
        ASSERT_STREQ(salesman.CurrentStateName(), kStun);
        float widestGap = 0;
        for (int frame = 0; frame < 90; ++frame) {
            shop.frame();
            widestGap = std::max(widestGap, widestJointGap(salesman));
        }
        EXPECT_LT(widestGap, 0.02f);
        EXPECT_GT(hips(salesman).position().x, test.boardX + test.thickness / 2) << "he fell on the hero's side";
    }
}

// The moments that move his whole body at once keep his joints together: the flight onto a carry
// point that the hero turns on past a half turn meanwhile (a turn blended from the rotation at the
// start flipped to the other way round, a half turn in one step that tore him apart by a metre;
// whirled round at 9 rad/s his limbs trailed by up to 3 cm before the joint projection), and getting
// up after the stun (the upright spring came back at once with no damper: 5 cm).
TEST(SalesmanStates, FlyingOntoATurningStackAndGettingUpKeepHisJointsTogether) {
    // Each case plays its moment through `frame`, which runs one frame and takes the widest gap.
    using Frame = std::function<void()>;
    struct Case {
        const char* name;
        std::function<void(StaffWorld&, SalesmanController&, const Frame&)> act;
        float widestGap;
    };
    const std::vector<Case> cases{
        {"flight onto a point turning round",
         [](StaffWorld& shop, SalesmanController& salesman, const Frame& frame) {
             engine::SceneObject& slot = shop.world.createObject("Slot");
             slot.setPosition({0.5f, 2.0f, 0.3f});
             salesman.TryHeroTake(slot);
             ASSERT_STREQ(salesman.CurrentStateName(), kOnHero);
             for (int i = 0; i < 30; ++i) {
                 slot.setRotation(engine::fromEuler({0, 170.0f + 4.0f * static_cast<float>(i), 0}));
                 frame();
             }
         },
         0.02f},
        {"getting up",
         [](StaffWorld& shop, SalesmanController& salesman, const Frame& frame) {
             while (std::strcmp(salesman.CurrentStateName(), kStun) == 0 && shop.now() < 10) frame();
             ASSERT_STREQ(salesman.CurrentStateName(), kRoute);
             for (int i = 0; i < 30; ++i) frame();
         },
         0.02f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Standing fixture;
        fixture.salesman.HeroPunch();
        fixture.shop.runSeconds(0.6);
        float widest = 0;
        test.act(fixture.shop, fixture.salesman, [&] {
            fixture.shop.frame();
            widest = std::max(widest, widestJointGap(fixture.salesman));
        });
        EXPECT_LT(widest, test.widestGap);
    }
}

TEST(SalesmanStates, AnEmptyRouteStandsHimStillAndAOnePointRouteKeepsHimOnIt) {
    StaffWorld shop;
    SalesmanController& still = shop.spawnSalesman({0, 1, 0});
    SalesmanController& single = shop.spawnSalesman({5, 1, 0}, {{5, 3, 3}});
    float closest = 1e9f;
    for (int i = 0; i < 4 * 60; ++i) {
        shop.frame();
        const engine::Vec3 at = hips(single).position();
        closest = std::min(closest, glm::length(engine::Vec3{at.x - 5, 0, at.z - 3}));
    }
    EXPECT_STREQ(still.CurrentStateName(), kRoute);
    EXPECT_EQ(still.PhysicsMovement().Direction(), engine::Vec3{0});
    EXPECT_LT(glm::length(hips(still).position() - engine::Vec3{0, hips(still).position().y, 0}), 0.3f);
    // A point high above the floor is reached by horizontal distance, and he keeps heading onto it.
    EXPECT_LT(closest, 0.5f);
    const engine::Vec3 at = hips(single).position();
    EXPECT_GT(glm::dot(single.PhysicsMovement().Direction(), glm::normalize(engine::Vec3{5 - at.x, 0, 3 - at.z})),
              0.99f);
    EXPECT_GT(at.y, 0.8f);
}

TEST(SalesmanStates, HeWalksHisRoundPointByPoint) {
    StaffWorld shop;
    SalesmanController& salesman = shop.spawnSalesman({0, 1, 0}, {{0, 0, 3}, {3, 0, 3}, {3, 0, 0}});
    shop.frame();
    EXPECT_EQ(salesman.StateMovePointByPoint.CurrentPointIndex(), 0);
    int visited = 0;
    int last = 0;
    for (int i = 0; i < 60 * 25 && visited < 4; ++i) {
        shop.frame();
        const int index = salesman.StateMovePointByPoint.CurrentPointIndex();
        if (index != last) {
            EXPECT_EQ(index, (last + 1) % 3);
            last = index;
            ++visited;
        }
    }
    EXPECT_GE(visited, 4) << "he comes round to the first point again";
}
