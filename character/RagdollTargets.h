#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/JointTarget.h"

#include <array>

namespace engine {
class FieldVisitor;
class RigidBody;
}  // namespace engine

namespace game {

// The eleven joints of a ragdoll, always in this order: the physical joints of a body or the joints
// of its animation rig. Holds references only; copying the record copies them.
struct RagdollTargets {
    engine::Handle<engine::JointTarget> Head;
    engine::Handle<engine::JointTarget> Hips;
    engine::Handle<engine::JointTarget> Spine1;
    engine::Handle<engine::JointTarget> LeftUpLeg;
    engine::Handle<engine::JointTarget> LeftLeg;
    engine::Handle<engine::JointTarget> RightUpLeg;
    engine::Handle<engine::JointTarget> RightLeg;
    engine::Handle<engine::JointTarget> LeftUpArm;
    engine::Handle<engine::JointTarget> LeftArm;
    engine::Handle<engine::JointTarget> RightUpArm;
    engine::Handle<engine::JointTarget> RightArm;

    void describe(engine::FieldVisitor& visitor);

    // The eleven joints in the order above.
    std::array<engine::Handle<engine::JointTarget>, 11> All() const {
        return {Head, Hips, Spine1, LeftUpLeg, LeftLeg, RightUpLeg, RightLeg, LeftUpArm, LeftArm, RightUpArm, RightArm};
    }

    // The rigid body on the scene object of `joint`; null when it has none.
    static engine::RigidBody* BodyOf(const engine::Handle<engine::JointTarget>& joint);
};

}  // namespace game
