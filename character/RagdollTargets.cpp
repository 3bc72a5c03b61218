/*
 * Gives access to a ragdoll's joints by name, by position and through their rigid bodies. The
 * member list kRagdollJoints sets the order for All, Bodies and IndexOf, and PoseBlend's slots
 * follow the same positions, so a joint added or moved there affects them together.
 */
#include "character/RagdollTargets.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace game {

void RagdollTargets::describe(engine::FieldVisitor& visitor) {
    engine::describeRequired(visitor, "Head", Head);
    engine::describeRequired(visitor, "Hips", Hips);
    engine::describeRequired(visitor, "Spine1", Spine1);
    engine::describeRequired(visitor, "LeftUpLeg", LeftUpLeg);
    engine::describeRequired(visitor, "LeftLeg", LeftLeg);
    engine::describeRequired(visitor, "RightUpLeg", RightUpLeg);
    engine::describeRequired(visitor, "RightLeg", RightLeg);
    engine::describeRequired(visitor, "LeftUpArm", LeftUpArm);
    engine::describeRequired(visitor, "LeftArm", LeftArm);
    engine::describeRequired(visitor, "RightUpArm", RightUpArm);
    engine::describeRequired(visitor, "RightArm", RightArm);
}

std::array<engine::Handle<engine::JointTarget>, 11> RagdollTargets::All() const {
    std::array<engine::Handle<engine::JointTarget>, 11> all;
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = this->*kRagdollJoints[i];
    return all;
}

std::vector<engine::Handle<engine::RigidBody>> RagdollTargets::Bodies() const {
    std::vector<engine::Handle<engine::RigidBody>> bodies;
    for (Joint joint : kRagdollJoints) {
        if (engine::RigidBody* body = BodyOf(this->*joint)) bodies.emplace_back(body);
    }
    return bodies;
}

// Searches the list by member pointer: Head gives 0 and Hips gives 1. A pointer that is not
// listed, such as null, gives 11, which is past the last valid slot.
std::size_t RagdollTargets::IndexOf(Joint joint) {
    return static_cast<std::size_t>(std::find(kRagdollJoints.begin(), kRagdollJoints.end(), joint) -
                                    kRagdollJoints.begin());
}

engine::RigidBody* RagdollTargets::BodyOf(const engine::Handle<engine::JointTarget>& joint) {
    // The joint is known here only by its JointTarget interface, so the cast crosses over to the
    // component that implements it. An empty handle also ends as null.
    auto* component = dynamic_cast<engine::Component*>(joint.get());
    return component ? component->sceneObject().getComponent<engine::RigidBody>() : nullptr;
}

}  // namespace game
