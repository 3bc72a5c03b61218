#include "tests/hero/HeroWorld.h"

#include "engine/animation/AnimationController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "hero/HeroController.h"
#include "model/DefsFacade.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kFullSpeed = 50 * 0.09f;  // _startSpeed times the Speed stat at level 0

float horizontalSpeed(const engine::RigidBody& body) {
    const Vec3 v = body.velocity();
    return std::hypot(v.x, v.z);
}

float headingError(float heading, float expected) {
    const float difference = std::fmod(std::abs(heading - expected), 360.0f);
    return std::min(difference, 360 - difference);
}

// The lowest point of a shin's capsule, and how fast that point of the shin moves over the floor.
struct Sole {
    float height;
    float slide;
};

Sole soleOf(const engine::SceneObject& shin) {
    const engine::RigidBody& body = *shin.getComponent<engine::RigidBody>();
    const engine::CapsuleCollider& capsule = *shin.getComponent<engine::CapsuleCollider>();
    const Vec3 axis = body.rotation() * engine::kUp * (capsule.height() * 0.5f - capsule.radius());
    const Vec3 point = body.position() + (axis.y < 0 ? axis : -axis) - Vec3(0, capsule.radius(), 0);
    const Vec3 v = body.velocity() + glm::cross(body.angularVelocity(), point - body.position());
    return {point.y, std::hypot(v.x, v.z)};
}

// The hero pushed straight ahead at full stick for a second, then measured over 120 frames of his run.
struct Stride {
    static constexpr int kFrames = 120;
    Vec3 covered;  // hips' travel over the measured frames
    float slide;   // summed speed of the feet on the floor
    int down;      // foot-frames on the floor
};

Stride measureStride(HeroWorld& shop, game::HeroController& hero) {
    const engine::RigidBody& hips = *hero.HeroPhysicsAnimator().HipsBody();
    shop.drag({0, 300});
    shop.runSeconds(1);
    const Vec3 start = hips.position();
    Stride stride{{}, 0, 0};
    for (int frame = 0; frame < Stride::kFrames; ++frame) {
        shop.frame();
        for (const char* shin : {"Body/LeftLeg", "Body/RightLeg"}) {
            const Sole sole = soleOf(*hero.sceneObject().find(shin));
            if (sole.height > 0.002f) continue;  // in the air
            stride.slide += sole.slide;
            ++stride.down;
        }
    }
    stride.covered = hips.position() - start;
    return stride;
}

// Records the "Movespeed" parameter after every physics step of the hero.
class MovespeedProbe : public engine::Component {
public:
    static constexpr int kExecutionOrder = 100;
    void onStep() override { values.push_back(animator->getFloat(game::HeroPhysicsAnimatorModule::kMovespeedKey)); }
    engine::AnimationController* animator = nullptr;
    std::vector<float> values;
};

class HeroMovementTest : public ::testing::Test {
protected:
    HeroMovementTest() : hero(shop.spawnHero({0, 1, 0})) { shop.runSeconds(0.5); }

    engine::RigidBody& hips() { return *hero.HeroPhysicsAnimator().HipsBody(); }
    game::HeroPhysicsMovementModule& movement() { return hero.HeroPhysicsMovement(); }
    MovespeedProbe& probe() {
        auto& probe = hero.sceneObject().addComponent<MovespeedProbe>();
        probe.animator = hero.sceneObject().find("Rig")->getComponent<engine::AnimationController>();
        return probe;
    }

    HeroWorld shop;
    game::HeroController& hero;
};

struct WalkCase {
    std::string name;
    Vec2 drag;
    float heading;
};

}  // namespace

TEST(HeroMovement, FullJoystickReachesItsSpeedSoonAndTurnsTheHeroToItsDirection) {
    const std::vector<WalkCase> cases{
        {"right", {300, 0}, 90},          {"up", {0, 300}, 0}, {"left", {-300, 0}, 270}, {"down", {0, -300}, 180},
        {"up and right", {250, 250}, 45},
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.name);
        HeroWorld shop;
        game::HeroController& hero = shop.spawnHero({0, 1, 0});
        shop.runSeconds(0.5);
        engine::RigidBody& hips = *hero.HeroPhysicsAnimator().HipsBody();
        shop.drag(walk.drag);
        shop.runSeconds(1);
        // The speed swings with the stride; its mean over two strides is what the player sees.
        float slowest = 1e9f, fastest = 0, sum = 0;
        constexpr int kFrames = 60;
        for (int frame = 0; frame < kFrames; ++frame) {
            shop.frame();
            slowest = std::min(slowest, horizontalSpeed(hips));
            fastest = std::max(fastest, horizontalSpeed(hips));
            sum += horizontalSpeed(hips);
        }
        EXPECT_GT(sum / kFrames, 0.97f * kFullSpeed);
        EXPECT_LT(sum / kFrames, 1.03f * kFullSpeed);
        // The hips swing around the body's centre of mass with every stride.
        EXPECT_GT(slowest, 0.85f * kFullSpeed);
        EXPECT_LT(fastest, 1.12f * kFullSpeed);
        EXPECT_LT(headingError(engine::headingDegrees(hips.rotation()), walk.heading), 5.0f);
        const Vec3 v = hips.velocity();
        EXPECT_LT(headingError(glm::degrees(std::atan2(v.x, v.z)), walk.heading), 10.0f);
        EXPECT_GT(hips.position().y, 0.85f);
    }
}

TEST(HeroMovement, ASteadyWalkCoversHisSpeedOnPlantedFeetAlsoUnderAFullStack) {
    struct LoadCase {
        std::string name;
        float load;  // kg in the hands, in the carrying pose
    };
    for (const LoadCase& carried : {LoadCase{"empty-handed", 0}, LoadCase{"nine goods of half a kilo", 4.5f}}) {
        SCOPED_TRACE(carried.name);
        HeroWorld shop;
        game::HeroController& hero = shop.spawnHero({0, 1, 0});
        if (carried.load > 0) {
            for (const char* forearm : {"Body/LeftArm", "Body/RightArm"}) {
                auto& body = *hero.sceneObject().find(forearm)->getComponent<engine::RigidBody>();
                body.setMass(body.mass() + carried.load / 2);
            }
            game::HeroPhysicsAnimatorModule& animator = hero.HeroPhysicsAnimator();
            animator.SetIsArmsAnimEnable(false);
            // The stack's carrying pose (the grabber's arm rotations in the hero template).
            animator.SetLeftArmRotation({-100, 0, 10});
            animator.SetRightArmRotation({-100, 0, -10});
        }
        shop.runSeconds(0.5);
        const Stride stride = measureStride(shop, hero);
        const Vec3 covered = stride.covered;
        EXPECT_GT(std::hypot(covered.x, covered.z), 0.97f * kFullSpeed * Stride::kFrames / 60);
        EXPECT_LT(std::abs(covered.x), 0.05f * std::abs(covered.z)) << "straight ahead";
        ASSERT_GT(stride.down, Stride::kFrames / 2) << "a foot carries him most of the time";
        EXPECT_LT(stride.slide / static_cast<float>(stride.down), 0.15f * kFullSpeed)
            << "a foot on the floor stays put";
    }
}

TEST(HeroMovement, AtEverySpeedLevelHisStrideKeepsUpWithTheStat) {
    const std::vector<game::StatLevelDef> levels = [] {
        HeroWorld shop;
        return game::DefsFacade::I(shop.world).Player().GetStat(game::StatId::Speed).Levels();
    }();
    ASSERT_GE(levels.size(), 2u);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        SCOPED_TRACE("Speed level " + std::to_string(level));
        HeroWorld shop;
        game::PersistentItems::I(shop.world).Gold().SetValue(100000);
        game::StatsModel& stats = game::GameSession::Instance(shop.world)->StatsModel();
        for (std::size_t i = 0; i < level; ++i) ASSERT_TRUE(stats.LevelUp(game::StatId::Speed));
        const float speed = 50 * levels[level].Value();
        game::HeroController& hero = shop.spawnHero({0, 1, 0});
        shop.runSeconds(0.5);
        const Stride stride = measureStride(shop, hero);
        EXPECT_GT(std::hypot(stride.covered.x, stride.covered.z) / (Stride::kFrames / 60.0f), 0.97f * speed);
        ASSERT_GT(stride.down, Stride::kFrames / 2) << "a foot carries him most of the time";
        EXPECT_LT(stride.slide / static_cast<float>(stride.down), 0.15f * speed) << "a planted foot does not skid";
        EXPECT_GT(hero.HeroPhysicsAnimator().HipsBody()->position().y, 0.85f);
    }
}

TEST_F(HeroMovementTest, HalfDeflectionAsksForHalfTheSpeed) {
    MovespeedProbe& speeds = probe();
    shop.drag({100, 0});
    shop.runSeconds(1);
    EXPECT_EQ(movement().Direction(), Vec3(0.5f, 0, 0));
    EXPECT_FLOAT_EQ(movement().VelocityVector().x, 0.5f * kFullSpeed);
    EXPECT_NEAR(speeds.values.back(), 0.45f, 1e-5f);
}

TEST_F(HeroMovementTest, MovespeedClimbsByOneStepPerPhysicsStepAndStopsAtNinetyFiveHundredths) {
    MovespeedProbe& speeds = probe();
    shop.drag({300, 0});
    shop.runSeconds(1);
    // The press frame leaves the stick at its base: nothing is written until the finger moves.
    std::size_t first = 0;
    while (first < speeds.values.size() && speeds.values[first] == 0) ++first;
    ASSERT_GE(speeds.values.size(), first + 30);
    for (std::size_t i = 0; i < 19; ++i)
        EXPECT_NEAR(speeds.values[first + i], 0.05f * static_cast<float>(i + 1), 1e-5f) << "step " << i;
    for (std::size_t i = 19; i < 30; ++i)
        EXPECT_EQ(speeds.values[first + i], speeds.values[first + 18]) << "step " << i;
    EXPECT_NEAR(speeds.values[first + 18], 0.95f, 1e-5f);
}

TEST_F(HeroMovementTest, WithoutInputNeitherPushNorTurn) {
    shop.drag({300, 0});
    shop.runSeconds(0.3);
    shop.lift();
    const engine::Quat heading = hero.HeroPhysicsAnimator().HipsJoint()->targetRotation();
    const float speed = horizontalSpeed(hips());
    shop.runSeconds(0.2);
    EXPECT_EQ(movement().Direction(), Vec3(0));
    EXPECT_EQ(hero.HeroPhysicsAnimator().HipsJoint()->targetRotation(), heading);
    EXPECT_GT(horizontalSpeed(hips()), 0.0f);  // coasting, not stopped dead
    // The last strides carry him on a little while the walk blends out; nothing holds his speed.
    shop.runSeconds(0.4);
    EXPECT_LT(horizontalSpeed(hips()), 0.5f * speed);
}

TEST(HeroMovement, InversionFlagsRemapTheStick) {
    struct FlagCase {
        std::string flags;
        Vec2 drag;
        Vec3 direction;
    };
    const std::vector<FlagCase> cases{
        {R"({"_invertY": true})", {0, 300}, {1, 0, 0}},
        {R"({"_invertY": true, "_invertModeOne": true})", {0, 300}, {-1, 0, 0}},
        {R"({"_invertModeTwo": true})", {0, 300}, {0, 0, -1}},
        {R"({"_invertModeOne": true})", {300, 0}, {-1, 0, 0}},
    };
    for (const FlagCase& flags : cases) {
        SCOPED_TRACE(flags.flags);
        HeroWorld shop;
        game::HeroController& hero = shop.spawnHero({0, 1, 0});
        shop.frame();  // the input manager listens from its first frame on
        shop.edit(hero, R"({"_heroPhysicsMovement": )" + flags.flags + "}", hero.sceneObject());
        shop.drag(flags.drag);
        shop.frame();
        EXPECT_EQ(hero.HeroPhysicsMovement().Direction(), flags.direction);
    }
}

TEST_F(HeroMovementTest, FollowsSpeedUpgradesOnly) {
    EXPECT_FLOAT_EQ(movement().SpeedModifier(), 0.09f);
    game::PersistentItems::I(shop.world).Gold().SetValue(1000);
    game::StatsModel& stats = game::GameSession::Instance(shop.world)->StatsModel();
    ASSERT_TRUE(stats.LevelUp(game::StatId::Speed));
    EXPECT_FLOAT_EQ(movement().SpeedModifier(), 0.1f);
    ASSERT_TRUE(stats.LevelUp(game::StatId::Capacity));
    EXPECT_FLOAT_EQ(movement().SpeedModifier(), 0.1f);
    shop.drag({300, 0});
    EXPECT_FLOAT_EQ(movement().VelocityVector().x, 50 * 0.1f);
}

TEST_F(HeroMovementTest, MoveToSetsAHeroWhoFellOffTheMapBackOnHisFeet) {
    // Off the floor's edge and falling: a restart of the level places him at its spawn point.
    movement().MoveTo({60, 1, 0});
    shop.runSeconds(2);
    ASSERT_LT(hips().position().y, -5.0f);
    movement().MoveTo({0, 1, 0});
    shop.runSeconds(2);
    EXPECT_NEAR(hips().position().x, 0, 0.3f);
    EXPECT_NEAR(hips().position().z, 0, 0.3f);
    EXPECT_GT(hips().position().y, 0.85f) << "standing on the floor again";
    EXPECT_LT(glm::length(hips().velocity()), 0.5f);
}

// A drop leaves his root higher above the floor than his hips, as stepping off the car's pallet
// does; placing him must not carry that difference down into the floor.
TEST_F(HeroMovementTest, MoveToAfterADropKeepsHisLegsAboveTheFloor) {
    engine::SceneObject& root = hero.CachedTransform();
    root.setPosition(root.position() + engine::Vec3(0, 1.2f, 0));
    shop.runSeconds(2);
    const float height = hips().position().y;
    ASSERT_LT(height, 1.1f) << "he landed";
    movement().MoveTo({3, 1, 0});
    shop.frame();
    shop.frame();
    EXPECT_NEAR(hips().position().y, height, 0.05f);
    shop.runSeconds(2);
    EXPECT_GT(hips().position().y, 0.85f) << "standing on the floor";
    for (const char* leg : {"LeftLeg", "RightLeg"}) {
        EXPECT_GT(root.find("Body/" + std::string(leg))->position().y, 0.0f) << leg;
    }
}

TEST_F(HeroMovementTest, MoveToPutsTheHipsAboveThePointAtTheirOwnHeight) {
    const float height = hips().position().y;
    const float rootHeight = hero.CachedTransform().position().y;
    movement().MoveTo({5, 30, -2});
    EXPECT_FLOAT_EQ(hero.CachedTransform().position().y, rootHeight);
    shop.frame();
    shop.frame();
    EXPECT_NEAR(hips().position().x, 5, 0.02f);
    EXPECT_NEAR(hips().position().z, -2, 0.02f);
    EXPECT_NEAR(hips().position().y, height, 0.02f);
    shop.runSeconds(2);
    EXPECT_NEAR(hips().position().y, height, 0.03f);  // lands standing, not dropped from above
}

// A reversal of the stick turned the heading a third of a radian a step; the stiff hips drive spun his
// whole body at 16 rad/s and his arms swung off their joints. The heading turns at most 5 rad/s.
TEST(HeroMovement, AReversalTurnsHimRoundWithoutSpinningHisArmsOffTheirJoints) {
    HeroWorld shop;
    game::HeroController& hero = shop.spawnHero({0, 1, 0});
    shop.runSeconds(0.5);
    shop.drag({300, 0});
    shop.runSeconds(1);
    const engine::RigidBody& hips = *hero.HeroPhysicsAnimator().HipsBody();
    float fastestTurn = 0;
    float widestGap = 0;
    shop.drag({-300, 0});
    for (int frame = 0; frame < 90; ++frame) {
        shop.frame();
        fastestTurn = std::max(fastestTurn, std::abs(hips.angularVelocity().y));
        for (const engine::Handle<engine::JointTarget>& target : hero.HeroPhysicsAnimator().Ragdoll().All()) {
            if (const auto* joint = dynamic_cast<const engine::RagdollJoint*>(target.get()))
                widestGap = std::max(widestGap, joint->anchorGap());
        }
    }
    EXPECT_LT(headingError(engine::headingDegrees(hips.rotation()), 270), 10.0f) << "he turned round";
    EXPECT_LT(fastestTurn, 7.0f);
    EXPECT_LT(widestGap, 0.02f);
}
