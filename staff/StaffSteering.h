#pragma once

#include "engine/math/Math.h"

namespace engine {
class JointTarget;
class RigidBody;
}  // namespace engine

namespace game {

// The step a walking staff member takes: a force of the velocity error on the hips (a force over the
// step, not the hero's impulse), so the legs have to carry the body along.
void PushHips(engine::RigidBody& hips, const engine::Vec3& velocity);
// Turns the hips joint a step toward facing `direction` (not zero): the look rotation with X negated,
// since the hips joint's frame is turned half round X, yaw only, eased by `factor` (0 to 1).
// Returns the heading it eases toward.
engine::Quat TurnHips(engine::JointTarget& hipsJoint, const engine::Vec3& direction, float factor);

}  // namespace game
