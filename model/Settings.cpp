/*
 * Keeps the vibration switch as an int in the preference store, read again on each query.
 */
#include "model/Settings.h"

#include "engine/prefs/Prefs.h"

namespace game {

bool Settings::VibrationEnabled(engine::World& world) { return engine::Prefs::of(world).getInt(Vibration, 1) == 1; }

void Settings::SetVibrationEnabled(engine::World& world, bool enabled) {
    engine::Prefs::of(world).setInt(Vibration, enabled ? 1 : 0);
}

}  // namespace game
