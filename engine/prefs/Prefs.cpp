#include "engine/prefs/Prefs.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The store of a world that was given none; it warns once, when first used.
struct StandInStore {
    StandInStore() { log::warn("No preference store is set; preferences stay in memory and are not saved"); }
    PreferenceStore store;
};

}  // namespace

PreferenceStore& Prefs::of(World& world) {
    if (PreferenceStore* provided = world.service<PreferenceStore>()) return *provided;
    return world.state<StandInStore>().store;
}

}  // namespace engine
