/*
 * Hands the entering collider's object to the PhysicsInteract step of its base.
 */
#include "core/EnterTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void EnterTrigger::onTriggerEnter(engine::Collider& other) { PhysicsInteract(other.sceneObject()); }

}  // namespace game
