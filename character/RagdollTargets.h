#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/JointTarget.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {
class FieldVisitor;
class RigidBody;
}  // namespace engine

namespace game {

// The eleven joints of a ragdoll, always in this order: the physical joints of a body or the joints
// of its animation rig. Holds references only; copying the record copies them.
struct RagdollTargets {
    using Joint = engine::Handle<engine::JointTarget> RagdollTargets::*;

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
    std::array<engine::Handle<engine::JointTarget>, 11> All() const;
    // The rigid bodies on the joints' scene objects, in the order above, leaving out joints without one.
    std::vector<engine::Handle<engine::RigidBody>> Bodies() const;
    // The place of `joint` in the order above.
    static std::size_t IndexOf(Joint joint);

    // The rigid body on the scene object of `joint`; null when it has none.
    static engine::RigidBody* BodyOf(const engine::Handle<engine::JointTarget>& joint);
};

// The eleven joints in their order, as members.
inline constexpr std::array<RagdollTargets::Joint, 11> kRagdollJoints{
    &RagdollTargets::Head,    &RagdollTargets::Hips,       &RagdollTargets::Spine1,   &RagdollTargets::LeftUpLeg,
    &RagdollTargets::LeftLeg, &RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg, &RagdollTargets::LeftUpArm,
    &RagdollTargets::LeftArm, &RagdollTargets::RightUpArm, &RagdollTargets::RightArm};

}  // namespace game
