/*
 * Finds the other party's scene object; without a body, `collider` must not be null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& Collision::sceneObject() const { return rigidbody ? rigidbody->sceneObject() : collider->sceneObject(); }

}  // namespace engine
