#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

// What the player taps between plays, read off the screen: continue after a victory; before play,
// each upgrade it can afford, the one that helps most first, and then play.
class ButtonChoice {
public:
    // Weights of the stats' relative gains: more room on the stack saves whole trips to the car.
    static constexpr float kCapacityWeight = 1.25f;
    static constexpr float kSpeedWeight = 1.0f;
    static constexpr float kStrengthWeight = 0.75f;

    struct Tap {
        engine::Vec2 point{0};
        std::string name;
        bool upgrade = false;
    };

    // The tap to make now, or nothing when no button calls for one; upgrades only when `buy`.
    static std::optional<Tap> next(engine::World& world, bool buy);

    // The named button when a tap reaches it.
    static std::optional<Tap> named(engine::World& world, std::string_view name);

private:
    static std::optional<engine::Vec2> bestUpgrade(engine::World& world);
};
