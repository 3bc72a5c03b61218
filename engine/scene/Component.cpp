#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& host = world();
    if (enabled) {
        host.activate(*this);
    } else {
        host.deactivate(*this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(RoutineHandle& handle) { world().stopRoutine(handle); }

void Component::stopAllRoutines() { world().stopRoutinesOf(*this); }

}  // namespace engine
