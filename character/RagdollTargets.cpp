#include "character/RagdollTargets.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace game {

void RagdollTargets::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "Head", Head);
    engine::describeField(visitor, "Hips", Hips);
    engine::describeField(visitor, "Spine1", Spine1);
    engine::describeField(visitor, "LeftUpLeg", LeftUpLeg);
    engine::describeField(visitor, "LeftLeg", LeftLeg);
    engine::describeField(visitor, "RightUpLeg", RightUpLeg);
    engine::describeField(visitor, "RightLeg", RightLeg);
    engine::describeField(visitor, "LeftUpArm", LeftUpArm);
    engine::describeField(visitor, "LeftArm", LeftArm);
    engine::describeField(visitor, "RightUpArm", RightUpArm);
    engine::describeField(visitor, "RightArm", RightArm);
}

void RagdollTargets::Copy(const engine::Handle<engine::JointTarget>& from, const engine::Handle<engine::JointTarget>& to) {
    to->setTargetRotation(from->targetRotation());
}

engine::RigidBody* RagdollTargets::BodyOf(const engine::Handle<engine::JointTarget>& joint) {
    auto* component = dynamic_cast<engine::Component*>(joint.get());
    return component ? component->sceneObject().getComponent<engine::RigidBody>() : nullptr;
}

}  // namespace game
