/*
 * Passes a haptic request to the VibrationHandler, or drops it when vibration is off or no handler
 * exists.
 */
#include "model/MyVibration.h"

#include "model/Settings.h"
#include "model/VibrationHandler.h"

namespace game {

void MyVibration::Haptic(engine::World& world, MyHapticTypes hapticType) {
    if (!Settings::VibrationEnabled(world)) return;
    if (VibrationHandler* handler = VibrationHandler::Instance(world)) handler->AddVibration(hapticType);
}

}  // namespace game
