#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AnimationRig.h"
#include "engine/animation/RigJoint.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline Quat pitch(float degrees) { return fromEuler({degrees, 0, 0}); }

// Signed angle about X of a rotation that only turns about X.
inline float pitchOf(const Quat& q) {
    const Vec3 up = q * kUp;
    return glm::degrees(std::atan2(up.z, up.y));
}

// A character's animation rig of the eleven joints, built in code, with its controller on the root.
// Clips and graphs made here live as long as the fixture, in a handle table of their own.
class RigFixture : public ::testing::Test {
protected:
    RigFixture() {
        SceneObject& root = world.createObject("Character");
        for (std::string_view name : AnimationRig::kJointNames) {
            world.createObject(std::string(name), &root).addComponent<RigJoint>();
        }
        rig = &root.addComponent<AnimationRig>();
        controller = &root.addComponent<AnimationController>();
    }
    ~RigFixture() override { world.unloadAll(); }

    RigJoint& joint(std::string_view name) { return *rig->findJoint(name); }

    AnimationClip& clip(std::string name, float length, bool looping = true) {
        auto& made = *clips_.emplace_back(std::make_unique<AnimationClip>());
        assets_.adopt(made);
        made.setName(std::move(name));
        made.setLength(length);
        made.setLooping(looping);
        return made;
    }

    AnimationGraph& graph(std::string name, AnimationGraph::Kind kind, std::string parameter) {
        auto& made = *graphs_.emplace_back(std::make_unique<AnimationGraph>());
        assets_.adopt(made);
        made.setName(std::move(name));
        made.setKind(kind);
        made.setParameter(std::move(parameter));
        return made;
    }

    // Runs whole physics steps through the frame loop.
    void steps(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(Time::kFixedDeltaTime);
    }

    World world;
    AnimationRig* rig = nullptr;
    AnimationController* controller = nullptr;

private:
    HandleTable assets_;
    std::vector<std::unique_ptr<AnimationClip>> clips_;
    std::vector<std::unique_ptr<AnimationGraph>> graphs_;
};

}  // namespace engine
