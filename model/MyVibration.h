#pragma once

#include "model/MyHapticTypes.h"

namespace engine {
class World;
}

namespace game {

// The one entry point for haptics: requests pass to the vibration service while vibration is on.
class MyVibration {
public:
    static void Haptic(engine::World& world, MyHapticTypes hapticType);
};

}  // namespace game
