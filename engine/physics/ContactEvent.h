#pragma once

#include "engine/math/Math.h"

namespace engine {

class PhysicsCollider;

enum class ContactPhase { Enter, Stay, Exit };

// One change or continuation of a touching collider pair, reported once per pair.
// `normal` points from `b` toward `a`; `relativeVelocity` is b's velocity minus a's before the
// step (linear, at the bodies' centres of mass). An exit carries the last point seen.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;  // at least one of the two is a trigger: no contact response
    PhysicsCollider* a = nullptr;
    PhysicsCollider* b = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
