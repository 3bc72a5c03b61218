/*
 * Checks how physics steps carry the rig's pose over to the body's joints as target rotations.
 * Every rig joint gets its own still rotation and every body joint the same marker, so after a
 * step a body joint equal to its rig twin was copied and one still at the marker was left alone.
 * The tests work the arm and leg switches, follow a crossfade and set arm poses by hand, waiting
 * with settle() where a blend has to be over first.
 */
#include "tests/hero/HeroWorld.h"

#include "engine/animation/AnimationController.h"
#include "engine/animation/RigJoint.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/scene/Time.h"
#include "hero/HeroController.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using engine::Quat;

namespace {

// The order matters: tests address joints by index (1 the hips, 3 and 4 the left leg, 7 to 10 the
// arms), and copiedJoints() lists names in this order.
constexpr std::array<const char*, 11> kJoints{"Head",     "Hips",      "Spine1",  "LeftUpLeg",  "LeftLeg", "RightUpLeg",
                                              "RightLeg", "LeftUpArm", "LeftArm", "RightUpArm", "RightArm"};

// A turn about z, while the rig poses turn about x, so the marker can't equal any of them.
const Quat kUntouched = engine::fromEuler({0, 0, 7});

// Runs from 3 degrees for joint 0 to 33 for joint 10. The + 1 keeps joint 0 from having no
// rotation at all, and a copy from the wrong joint would show.
Quat rigPose(std::size_t joint) { return engine::fromEuler({3.0f * static_cast<float>(joint + 1), 0, 0}); }

// A hero whose rig holds a distinct still pose per joint (its controller is off) and whose body's
// joints all hold a marker, so a step shows which joints were copied.
class PoseCopyTest : public ::testing::Test {
protected:
    PoseCopyTest() : hero(shop.spawnHero({0, 1, 0})) {
        shop.frame();
        hero.sceneObject().find("Rig")->getComponent<engine::AnimationController>()->setEnabled(false);
        for (std::size_t i = 0; i < kJoints.size(); ++i) {
            rig(i).setTargetRotation(rigPose(i));
            body(i).setTargetRotation(kUntouched);
        }
    }

    engine::RigJoint& rig(std::size_t i) {
        return *hero.sceneObject().find(std::string("Rig/") + kJoints[i])->getComponent<engine::RigJoint>();
    }
    engine::RagdollJoint& body(std::size_t i) {
        return *hero.sceneObject().find(std::string("Body/") + kJoints[i])->getComponent<engine::RagdollJoint>();
    }
    void step() {
        // A frame need not contain a physics step, so frames run until the step count moves.
        const std::uint64_t steps = shop.world.clock().stepCount;
        while (shop.world.clock().stepCount == steps) shop.frame();
    }
    // Steps until every crossfade a switch started has run out, making the switches before each
    // step: the stack gives the arms back to the walk at every step while it is empty.
    void settle(const std::function<void()>& switches = [] {}) {
        const float blend = hero.HeroPhysicsAnimator().PoseBlendTime();
        // The <= gives one step more than the blend is long: even a blend time of zero runs one
        // step.
        for (float t = 0; t <= blend; t += engine::Time::fixedDeltaTime()) {
            switches();
            step();
        }
    }
    std::vector<std::string> copiedJoints() {
        std::vector<std::string> copied;
        for (std::size_t i = 0; i < kJoints.size(); ++i) {
            // Exact equality on purpose: a joint still in mid-crossfade matches neither the rig
            // nor the marker and fails below, so settle() has to come first.
            if (body(i).targetRotation() == rigPose(i)) {
                copied.emplace_back(kJoints[i]);
            } else {
                EXPECT_EQ(body(i).targetRotation(), kUntouched) << kJoints[i];
            }
        }
        return copied;
    }

    HeroWorld shop;
    game::HeroController& hero;
};

}  // namespace

TEST_F(PoseCopyTest, EachSwitchFreezesItsLimbsOnly) {
    struct SwitchCase {
        bool arms, leftLeg, rightLeg;
        std::vector<std::string> copied;
    };
    // Head and Spine1 are in every row because no switch governs them, and the hips are in none.
    const std::vector<SwitchCase> cases{
        {true,
         true,
         true,
         {"Head", "Spine1", "LeftUpLeg", "LeftLeg", "RightUpLeg", "RightLeg", "LeftUpArm", "LeftArm", "RightUpArm",
          "RightArm"}},
        {false, true, true, {"Head", "Spine1", "LeftUpLeg", "LeftLeg", "RightUpLeg", "RightLeg"}},
        {true,
         false,
         true,
         {"Head", "Spine1", "RightUpLeg", "RightLeg", "LeftUpArm", "LeftArm", "RightUpArm", "RightArm"}},
        {true,
         true,
         false,
         {"Head", "Spine1", "LeftUpLeg", "LeftLeg", "LeftUpArm", "LeftArm", "RightUpArm", "RightArm"}},
        {false, false, false, {"Head", "Spine1"}},
    };
    game::HeroPhysicsAnimatorModule& animator = hero.HeroPhysicsAnimator();
    for (const SwitchCase& switches : cases) {
        SCOPED_TRACE(testing::Message() << "arms " << switches.arms << ", left leg " << switches.leftLeg
                                        << ", right leg " << switches.rightLeg);
        // The marker goes back before the switches turn, so a limb that is switched off freezes at
        // the marker and not at a pose copied in the case before.
        for (std::size_t i = 0; i < kJoints.size(); ++i) body(i).setTargetRotation(kUntouched);
        settle([&] {
            animator.SetIsArmsAnimEnable(switches.arms);
            animator.SetIsLeftLegAnimEnable(switches.leftLeg);
            animator.SetIsRightLegAnimEnable(switches.rightLeg);
        });
        EXPECT_EQ(copiedJoints(), switches.copied);
    }
}

// A limb handed back to the walk eases from its frozen pose into the rig's, steadily, and holds the
// rig's once the crossfade is over.
TEST_F(PoseCopyTest, SwitchingBackOnCrossfadesIntoTheCopy) {
    game::HeroPhysicsAnimatorModule& animator = hero.HeroPhysicsAnimator();
    animator.SetIsLeftLegAnimEnable(false);
    settle();
    EXPECT_EQ(body(3).targetRotation(), kUntouched);
    animator.SetIsLeftLegAnimEnable(true);
    // The whole way from the marker to the thigh's 12 degree rig pose, about 13.9 degrees. Each of
    // the first three steps must come nearer and still leave more than half of it, about 6.9.
    const float full = engine::angleBetween(kUntouched, rigPose(3));
    float left = full;
    for (int i = 0; i < 3; ++i) {
        step();
        const float now = engine::angleBetween(body(3).targetRotation(), rigPose(3));
        EXPECT_LT(now, left) << "step " << i;
        EXPECT_GT(now, 0.5f * full) << "step " << i << ": the thigh jumped most of the way";
        left = now;
    }
    // Runs a full blend time on top of the three steps, so the crossfade is over and the exact
    // comparisons hold.
    settle();
    EXPECT_EQ(body(3).targetRotation(), rigPose(3));
    EXPECT_EQ(body(4).targetRotation(), rigPose(4));
}

TEST_F(PoseCopyTest, ArmSettersPoseTheUpperArmOnly) {
    game::HeroPhysicsAnimatorModule& animator = hero.HeroPhysicsAnimator();
    // The empty stack hands the arms back to the walk after each step: one step shows the start.
    const Quat left = engine::fromEuler({0, 0, 90});
    const Quat right = engine::fromEuler({-80, 10, 0});
    // Pins down what the setters' angles mean: degrees, with the third one turning about +z.
    EXPECT_NEAR(engine::angleBetween(left, glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 0, 1))), 0, 1e-3f);
    animator.SetIsArmsAnimEnable(false);
    animator.SetLeftArmRotation({0, 0, 90});
    animator.SetRightArmRotation({-80, 10, 0});
    step();
    // Eased toward the poses, not there at once.
    EXPECT_LT(engine::angleBetween(body(7).targetRotation(), left), engine::angleBetween(kUntouched, left));
    // From the marker's 7 degrees to 90, both about z, is 83 degrees, so after one step between
    // 41.5 and 83 must be left.
    EXPECT_GT(engine::angleBetween(body(7).targetRotation(), left), 0.5f * engine::angleBetween(kUntouched, left));
    EXPECT_LT(engine::angleBetween(body(9).targetRotation(), right), engine::angleBetween(kUntouched, right));
    // The lower arms keep the marker: the setters don't reach them, and with the arms off the rig
    // isn't copied either.
    EXPECT_EQ(body(8).targetRotation(), kUntouched);
    EXPECT_EQ(body(10).targetRotation(), kUntouched);
}

TEST_F(PoseCopyTest, HipsTargetIsNeverCopied) {
    for (int i = 0; i < 5; ++i) step();
    // A copy would show here as the rig's 6 degree hips pose.
    EXPECT_EQ(body(1).targetRotation(), kUntouched);
    EXPECT_EQ(hero.HeroPhysicsAnimator().HipsJoint()->targetRotation(), kUntouched);
}
