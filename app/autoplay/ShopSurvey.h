#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}
namespace game {
class Level;
}

// What the player sees of the shop in one glance: where the hero is, the loose goods and stunned
// salesmen he can take, the racks still standing, the salesmen on their feet, the guards, the car's
// unloading zone, and how much he carries and still has to deliver.
struct ShopSurvey {
    struct Guard {
        engine::Vec3 position{0};
        bool chasing = false;
    };

    engine::Vec3 hero{0};
    std::vector<engine::Vec3> takeable;
    std::vector<engine::Vec3> racks;
    std::vector<engine::Vec3> salesmen;
    std::vector<Guard> guards;
    std::optional<engine::Vec3> unloadingZone;
    int carried = 0;
    int capacity = 1;
    // Deliveries the level still needs to complete.
    int needed = 0;

    // Null when the level has no hero to look from.
    static std::optional<ShopSurvey> take(const game::Level& level);

private:
    void visit(const engine::SceneObject& object);
};
