#include "character/RagdollTargets.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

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

engine::RigidBody* RagdollTargets::BodyOf(const engine::Handle<engine::JointTarget>& joint) {
    auto* component = dynamic_cast<engine::Component*>(joint.get());
    return component ? component->sceneObject().getComponent<engine::RigidBody>() : nullptr;
}

}  // namespace game
