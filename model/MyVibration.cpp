#include "model/MyVibration.h"

#include "model/Settings.h"
#include "model/VibrationHandler.h"

namespace game {

void MyVibration::Haptic(MyHapticTypes hapticType) {
    if (!Settings::VibrationEnabled()) return;
    if (VibrationHandler* handler = VibrationHandler::Instance()) handler->AddVibration(hapticType);
}

}  // namespace game
