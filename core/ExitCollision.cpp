/*
 * Forwards the object named by an ending contact to the inherited PhysicsInteract.
 */
#include "core/ExitCollision.h"

#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ExitCollision::onCollisionExit(const engine::Collision& collision) { PhysicsInteract(collision.sceneObject()); }

}  // namespace game
