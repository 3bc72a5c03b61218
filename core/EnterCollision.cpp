/*
 * Forwards the object named by a beginning contact to the inherited PhysicsInteract.
 */
#include "core/EnterCollision.h"

#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace game {

void EnterCollision::onCollisionEnter(const engine::Collision& collision) { PhysicsInteract(collision.sceneObject()); }

}  // namespace game
