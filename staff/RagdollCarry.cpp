/*
 * Carries a ragdoll by turning each new hips pose into the velocity that reaches it in one fixed
 * step, then adding the change since the previous step to the other parts. Bind comes first, then
 * Begin, then MoveTo once per fixed step, because the stored velocity and spin link one step to
 * the next.
 */
#include "staff/RagdollCarry.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <utility>

namespace game {

namespace {

// The angular velocity that turns `from` into `to` over `seconds`, the shorter way round.
engine::Vec3 SpinBetween(const engine::Quat& from, const engine::Quat& to, float seconds) {
    engine::Quat turn = glm::normalize(to * glm::inverse(from));
    // A quaternion and its negative are the same rotation; the one with w at or above 0 turns by
    // at most 180 degrees.
    if (turn.w < 0) turn = -turn;
    const engine::Vec3 axis{turn.x, turn.y, turn.z};
    const float sine = glm::length(axis);
    // For a tiny angle the sine equals the angle, which avoids dividing by nearly zero below.
    if (sine < 1e-7f) return axis * (2 / seconds);
    // The axis has the length of the half angle's sine. A 90 degree turn in 0.02 s has sine and w
    // 0.707, so an angle of 1.571 and a spin of about 78.5 rad/s.
    return axis * (2 * std::atan2(sine, turn.w) / (sine * seconds));
}

}  // namespace

void RagdollCarry::Bind(engine::RigidBody* hips, std::vector<engine::Handle<engine::RigidBody>> parts) {
    _hips = hips;
    _parts = std::move(parts);
}

void RagdollCarry::Begin() {
    if (const engine::RigidBody* hips = _hips.get()) {
        // Without this, the first MoveTo would measure its change from an earlier carry's motion
        // and jolt the limbs.
        _velocity = hips->velocity();
        _spin = hips->angularVelocity();
    }
}

void RagdollCarry::MoveTo(const engine::Vec3& position, const engine::Quat& rotation) {
    engine::RigidBody* hips = _hips.get();
    if (hips == nullptr) return;
    const float step = engine::Time::fixedDeltaTime();
    const engine::Vec3 velocity = (position - hips->position()) / step;
    const engine::Vec3 spin = SpinBetween(hips->rotation(), rotation, step);
    const engine::Vec3 pushed = velocity - _velocity;
    const engine::Vec3 turned = spin - _spin;
    _velocity = velocity;
    _spin = spin;
    const engine::Vec3 center = hips->worldCenterOfMass();
    for (const engine::Handle<engine::RigidBody>& handle : _parts) {
        engine::RigidBody* part = handle.get();
        if (part == nullptr || part == hips) continue;
        // Adding the change, not setting the speed, keeps the motion a limb has of its own. Hips
        // going from 2 to 3 m/s add 1 m/s; the cross product adds what a solid body gains at that
        // distance from the hips' centre of mass.
        part->setVelocity(part->velocity() + pushed + glm::cross(turned, part->worldCenterOfMass() - center));
        part->setAngularVelocity(part->angularVelocity() + turned);
    }
    hips->movePosition(position);
    hips->moveRotation(rotation);
}

void RagdollCarry::Teleport(const engine::Vec3& offset) {
    for (const engine::Handle<engine::RigidBody>& handle : _parts) {
        if (engine::RigidBody* part = handle.get()) {
            engine::SceneObject& object = part->sceneObject();
            // The same offset for each part leaves the distances across the joints unchanged.
            object.setPosition(object.position() + offset);
        }
    }
}

}  // namespace game
