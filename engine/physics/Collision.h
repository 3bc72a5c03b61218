#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// What a component hears about a solid contact. The pointers are valid during the call only.
struct Collision {
    Collider* collider = nullptr;    // the other party's collider
    RigidBody* rigidbody = nullptr;  // the other party's body, or null for a static collider
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};            // from the other party toward the receiver
    Vec3 relativeVelocity{0, 0, 0};  // the other party's velocity minus the receiver's, before the step

    // The other party's object: its body's object, or the collider's own without a body.
    SceneObject& sceneObject() const;
};

}  // namespace engine
