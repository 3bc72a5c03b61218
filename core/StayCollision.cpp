/*
 * Hands the object named in the collision record on to PhysicsInteract.
 */
#include "core/StayCollision.h"

#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace game {

void StayCollision::onCollisionStay(const engine::Collision& collision) { PhysicsInteract(collision.sceneObject()); }

}  // namespace game
