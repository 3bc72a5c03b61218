/*
 * Restarts a countdown on each enabling, stopping the earlier routine first so that two never run
 * together, and deactivates the object when the wait ends.
 */
#include "core/DisableAfterDelay.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace game {

void DisableAfterDelay::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_disableDelay", _disableDelay);
}

void DisableAfterDelay::onEnable() {
    stopRoutine(_disableRoutine);
    _disableRoutine = startRoutine(DisableLater());
}

engine::Routine DisableAfterDelay::DisableLater() {
    co_await engine::waitSeconds(_disableDelay);
    sceneObject().setActive(false);
}

}  // namespace game
