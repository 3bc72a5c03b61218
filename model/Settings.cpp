#include "model/Settings.h"

#include "engine/prefs/Prefs.h"

namespace game {

bool Settings::VibrationEnabled() { return engine::Prefs::current().getInt(Vibration, 1) == 1; }

void Settings::SetVibrationEnabled(bool enabled) { engine::Prefs::current().setInt(Vibration, enabled ? 1 : 0); }

}  // namespace game
