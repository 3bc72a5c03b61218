/*
 * Checks how the salesman's and guard's animator modules carry joint targets from the animated rig
 * to the ragdoll body, and how they feed walking speed to the animation controller. The fixture
 * gives each rig joint its own pose and each body joint a marker; a test steps a module, then
 * reads from the body which joints took their rig pose. Copied targets stay in place, so a test
 * that steps again for a new expectation marks the body first. The speed test needs no steps and
 * reads the controller's parameter directly.
 */
#include "engine/animation/AnimationController.h"
#include "engine/animation/RigJoint.h"
#include "engine/catalog/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "staff/SalesmanPhysicsAnimatorModule.h"
#include "staff/SecurityPhysicsAnimatorModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

using engine::Quat;

namespace {

// The order matters: positions feed rigPose, kLeftUpLeg and the literal indices 9 and 10 below.
// The names also serve as JSON keys and as scene paths under Body and Rig.
constexpr std::array<const char*, 11> kJoints{"Head",     "Hips",      "Spine1",  "LeftUpLeg",  "LeftLeg", "RightUpLeg",
                                              "RightLeg", "LeftUpArm", "LeftArm", "RightUpArm", "RightArm"};
constexpr std::size_t kLeftUpLeg = 3;

// A turn about Z, while the rig poses turn about X, so the marker can't pass for a copied pose.
const Quat kUntouched = engine::fromEuler({0, 0, 7});

// Head gets 3 degrees, LeftUpLeg 12, RightArm 33. Counting from one keeps every joint off the
// identity, which the guard's left thigh treats as nothing to copy.
Quat rigPose(std::size_t joint) { return engine::fromEuler({3.0f * static_cast<float>(joint + 1), 0, 0}); }

// Hands the registry back so that it can be filled inside the library's member initializer, before
// the library is constructed.
engine::TypeRegistry& registerTypes(engine::TypeRegistry& types) {
    engine::registerEngineTypes(types);
    return types;
}

// The shared ragdoll with its rig held still (controller off) in a distinct pose per joint, the body's
// joints all on a marker, and the staff's animator modules bound to both, as the staff templates bind them.
class StaffAnimatorTest : public ::testing::Test {
protected:
    StaffAnimatorTest() {
        root = library.load<engine::Template>("templates/characters/Ragdoll")
                   .instantiate(world, {0, 1, 0}, engine::identityRotation());
        animator = root->find("Rig")->getComponent<engine::AnimationController>();
        animator->setEnabled(false);
        std::string ragdoll, rigJoints;
        // Builds pairs such as "Head": "Body/Head", with a comma before every pair but the first.
        for (const char* joint : kJoints) {
            ragdoll += std::string(ragdoll.empty() ? "" : ", ") + "\"" + joint + "\": \"Body/" + joint + "\"";
            rigJoints += std::string(rigJoints.empty() ? "" : ", ") + "\"" + joint + "\": \"Rig/" + joint + "\"";
        }
        const std::string fields =
            R"({"_ragdoll": {)" + ragdoll + R"(}, "_ragdollAnimation": {)" + rigJoints + R"(}, "_animator": "Rig"})";
        edit(salesman, fields);
        edit(guard, fields);
        for (std::size_t i = 0; i < kJoints.size(); ++i) rig(i).setTargetRotation(rigPose(i));
        markBody();
    }
    // Unloads while physics, the library and the type registry still exist; members are destroyed
    // only after this body has run.
    ~StaffAnimatorTest() override { world.unloadAll(); }

    // Works in two passes: the reader fills the fields and collects object references as paths,
    // then each path is looked up from root and assigned to its handle. Every path must exist
    // under root, because the lookup is dereferenced unchecked.
    template <class T>
    void edit(T& target, const std::string& json) {
        const nlohmann::json data = nlohmann::json::parse(json);
        std::vector<engine::JsonFieldReader::Reference> references;
        engine::JsonFieldReader reader(data, "test edit", library, &references);
        reader.read(target);
        for (const auto& reference : references)
            reference.handle->assign(reference.finder(*root->find(reference.path)));
    }
    engine::RigJoint& rig(std::size_t i) {
        return *root->find(std::string("Rig/") + kJoints[i])->getComponent<engine::RigJoint>();
    }
    engine::RagdollJoint& body(std::size_t i) {
        return *root->find(std::string("Body/") + kJoints[i])->getComponent<engine::RagdollJoint>();
    }
    void markBody() {
        for (std::size_t i = 0; i < kJoints.size(); ++i) body(i).setTargetRotation(kUntouched);
    }
    // Compares exactly, since a copy keeps the rotation unchanged. A joint driven to some other
    // rotation is left out just like an untouched one, so tests that care also compare with the
    // marker.
    std::vector<std::string> copiedJoints() {
        std::vector<std::string> copied;
        for (std::size_t i = 0; i < kJoints.size(); ++i) {
            if (body(i).targetRotation() == rigPose(i)) copied.emplace_back(kJoints[i]);
        }
        return copied;
    }

    // Declaration order is construction order: the library's initializer uses both types and
    // world, and physics needs world.
    engine::TypeRegistry types;
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::ContentLibrary library{world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", registerTypes(types)};
    engine::SceneObject* root = nullptr;
    engine::AnimationController* animator = nullptr;
    game::SalesmanPhysicsAnimatorModule salesman;
    game::SecurityPhysicsAnimatorModule guard;
};

// Listed in kJoints order, because the vector comparison depends on order.
const std::vector<std::string> kAllButHips{"Head",     "Spine1",    "LeftUpLeg", "LeftLeg",    "RightUpLeg",
                                           "RightLeg", "LeftUpArm", "LeftArm",   "RightUpArm", "RightArm"};

}  // namespace

TEST_F(StaffAnimatorTest, SalesmanCopiesAllButTheHipsOrNothingAtAll) {
    salesman.Init(nullptr);
    EXPECT_EQ(salesman.HipsBody(), root->find("Body/Hips")->getComponent<engine::RigidBody>());
    EXPECT_EQ(salesman.PhysicsAnimator(), animator);
    EXPECT_FLOAT_EQ(animator->getFloat(game::SalesmanPhysicsAnimatorModule::kMoveAnimSpeedKey), 2);
    salesman.StepUpdate();
    EXPECT_EQ(copiedJoints(), kAllButHips);
    markBody();
    salesman.SetIsAnimEnable(false);
    salesman.StepUpdate();
    EXPECT_EQ(copiedJoints(), std::vector<std::string>{});
    // An empty list would also result from joints written with a wrong rotation; this shows that
    // no target was written, hips included.
    for (std::size_t i = 0; i < kJoints.size(); ++i) EXPECT_EQ(body(i).targetRotation(), kUntouched) << kJoints[i];
}

TEST_F(StaffAnimatorTest, GuardLeavesTheRightArmToTheClubWhileItIsSwitchedOff) {
    guard.Init(nullptr);
    guard.StepUpdate();
    EXPECT_EQ(copiedJoints(), kAllButHips);
    markBody();
    guard.SetRightArmAnimEnable(false);
    guard.SetRightArmRotation({-60, 0, 20});
    // Runs one step more than the whole steps that fit in the blend time, so the arm has reached
    // the requested pose before the exact comparison.
    for (float t = 0; t <= guard.PoseBlendTime(); t += engine::Time::fixedDeltaTime()) guard.StepUpdate();
    EXPECT_EQ(copiedJoints(), (std::vector<std::string>{"Head", "Spine1", "LeftUpLeg", "LeftLeg", "RightUpLeg",
                                                        "RightLeg", "LeftUpArm", "LeftArm"}));
    EXPECT_EQ(body(9).targetRotation(), engine::fromEuler({-60, 0, 20}));
    // The forearm, index 10, gets neither the rig's pose nor the club's rotation.
    EXPECT_EQ(body(10).targetRotation(), kUntouched);
}

TEST_F(StaffAnimatorTest, GuardCopiesTheLeftThighOnlyWhenTheRigTurnsItFromRest) {
    guard.Init(nullptr);
    struct ThighCase {
        Quat rig;
        bool copied;
    };
    // For a unit quaternion, w is the cosine of half the angle from rest: 0.9999995 is about 0.11
    // degrees and 0.999999 about 0.16, so the two middle cases sit on either side of the cut.
    const std::vector<ThighCase> cases{
        {engine::identityRotation(), false},
        {Quat(0.9999995f, 0.0009999f, 0, 0), false},  // w above the threshold: the same rotation
        {Quat(0.999999f, 0.0014142f, 0, 0), true},    // w at the threshold: a different one
        {engine::fromEuler({-30, 0, 0}), true},
    };
    for (const ThighCase& thigh : cases) {
        SCOPED_TRACE(testing::Message() << "rig w " << thigh.rig.w);
        markBody();
        rig(kLeftUpLeg).setTargetRotation(thigh.rig);
        guard.StepUpdate();
        EXPECT_EQ(body(kLeftUpLeg).targetRotation(), thigh.copied ? thigh.rig : kUntouched);
        // The rest check covers the thigh alone; the lower leg is copied in every case.
        EXPECT_EQ(body(kLeftUpLeg + 1).targetRotation(), rigPose(kLeftUpLeg + 1));
    }
}

TEST_F(StaffAnimatorTest, SetMovespeedStepsAndWritesOnlyWhenItMoves) {
    struct SpeedCase {
        std::vector<float> requests;
        float written;
    };
    // Each request moves the speed by at most 0.05: nine requests of 0.5 give 0.45. Twenty-five
    // requests of 1 still end at 0.95, because a remaining gap of 0.05 no longer triggers a step.
    const std::vector<SpeedCase> cases{
        {{0}, -1},         // standing still writes nothing
        {{0.04f}, -1},     // below the threshold
        {{0.06f}, 0.05f},  // one step
        {std::vector<float>(9, 0.5f), 0.45f},
        {std::vector<float>(25, 1), 0.95f},
    };
    const int key = game::SecurityPhysicsAnimatorModule::kMovespeedKey;
    for (const SpeedCase& speed : cases) {
        // The reached speed lives in the module, so each case takes a new one that starts from
        // zero.
        game::SecurityPhysicsAnimatorModule fresh;
        edit(fresh, R"({"_animator": "Rig"})");
        // No case can step to -1, so finding it afterwards means that nothing was written.
        animator->setFloat(key, -1);
        for (float request : speed.requests) fresh.SetMovespeed(request);
        EXPECT_NEAR(animator->getFloat(key), speed.written, 1e-5f)
            << speed.requests.size() << " requests of " << speed.requests[0];
    }
    // The salesman's module writes to the same key in the same steps: nineteen of 0.05 up to 0.95,
    // then nineteen back down to 0.
    game::SalesmanPhysicsAnimatorModule walker;
    edit(walker, R"({"_animator": "Rig"})");
    for (int i = 0; i < 19; ++i) walker.SetMovespeed(1);
    EXPECT_NEAR(animator->getFloat(key), 0.95f, 1e-5f);
    for (int i = 0; i < 19; ++i) walker.SetMovespeed(0);
    EXPECT_NEAR(animator->getFloat(key), 0, 1e-5f);
}
