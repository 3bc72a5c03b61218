/*
 * Numbers component classes on request and hands enabling and routine calls to the World, which is
 * reached through owner_, so that must be set first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

Component::~Component() = default;

std::uint32_t Component::slotOfClass(const Component& component) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    const std::lock_guard lock(guard);
    const auto [at, added] = slots.try_emplace(std::type_index(typeid(component)), 0);
    // The size already counts the new entry, so the first class gets 1 and the second 2; 0 stays
    // free to mean not asked yet.
    if (added) at->second = static_cast<std::uint32_t>(slots.size());
    return at->second;
}

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
    // An unchanged value stops here, so the World hears only real changes.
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
