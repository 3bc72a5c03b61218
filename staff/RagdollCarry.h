#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class RigidBody;
}

namespace game {

// Moves a ragdoll by its kinematic hips (a flight onto the stack, a jump) and gives his other parts
// each change of the hips' motion, as if the body were one solid, so that it travels as one. Left
// to his joints alone, limbs at rest are yanked to the hips' speed in one step, and hips that speed
// up, slow down or turn hard (a jump's arc turns at nine times gravity) drag them centimetres behind.
class RagdollCarry {
public:
    // The hips body, and every body of the ragdoll (the hips among them, who are skipped).
    void Bind(engine::RigidBody* hips, std::vector<engine::Handle<engine::RigidBody>> parts);
    // Starts a carry from the hips' present motion.
    void Begin();
    // Moves the hips onto `position` and `rotation` at the end of the coming step, the other parts
    // along.
    void MoveTo(const engine::Vec3& position, const engine::Quat& rotation);
    // Puts every part, the hips among them, `offset` away at the start of the coming step. The hips
    // must not be kinematic: a kinematic body with joints would drag the parts there during the step.
    void Teleport(const engine::Vec3& offset);

private:
    engine::Handle<engine::RigidBody> _hips;
    std::vector<engine::Handle<engine::RigidBody>> _parts;
    engine::Vec3 _velocity{0};
    engine::Vec3 _spin{0};
};

}  // namespace game
