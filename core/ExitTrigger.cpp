/*
 * Hands the leaving collider's object to the PhysicsInteract step of its base.
 */
#include "core/ExitTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ExitTrigger::onTriggerExit(engine::Collider& other) { PhysicsInteract(other.sceneObject()); }

}  // namespace game
