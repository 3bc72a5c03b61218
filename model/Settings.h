#pragma once

namespace engine {
class World;
}

namespace game {

// The player's settings in the world's preference store: the vibration switch.
class Settings {
public:
    static constexpr const char* Vibration = "Vibration";

    // On exactly when the store holds the int 1; an absent key counts as on.
    static bool VibrationEnabled(engine::World& world);
    // Stores 1 or 0 without a commit of its own.
    static void SetVibrationEnabled(engine::World& world, bool enabled);
};

}  // namespace game
