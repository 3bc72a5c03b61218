/*
 * Hands the scene object of the other collider on to PhysicsInteract.
 */
#include "core/StayTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void StayTrigger::onTriggerStay(engine::Collider& other) { PhysicsInteract(other.sceneObject()); }

}  // namespace game
