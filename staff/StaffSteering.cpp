/*
 * Moves a walking body by its hips: PushHips acts on the body, TurnHips only on the joint's
 * target.
 */
#include "staff/StaffSteering.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/JointTarget.h"

namespace game {

void PushHips(engine::RigidBody& hips, const engine::Vec3& velocity) {
    // The force fades as the speed is reached: at 20 of a wanted 50 it is 30.
    hips.addForce(velocity - hips.velocity(), engine::ForceMode::Force);
}

engine::Quat TurnHips(engine::JointTarget& hipsJoint, const engine::Vec3& direction, float factor) {
    const engine::Quat look = engine::lookRotation({-direction.x, direction.y, direction.z});
    const engine::Quat heading = engine::fromEuler({0, engine::toEuler(look).y, 0});
    hipsJoint.setTargetRotation(engine::slerp(hipsJoint.targetRotation(), heading, factor));
    return heading;
}

}  // namespace game
