#pragma once

namespace engine {

class PhysicsCollider;

// One point where an overlap query's shape touches a collider, with its squared distance from the
// query's anchor (0 for a query without one).
struct OverlapTouch {
    PhysicsCollider* collider = nullptr;
    float distance2 = 0;
};

}  // namespace engine
