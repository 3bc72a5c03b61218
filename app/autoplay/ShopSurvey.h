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

// What the player sees of the shop in one glance: where the hero is, the loose goods he can take,
// the stunned salesmen, the racks still standing, the salesmen on their feet, the guards, the car's
// unloading zone, and how much he carries and still has to deliver.
struct ShopSurvey {
    struct Guard {
        engine::Vec3 position{0};
        bool chasing = false;
    };

    // A standing rack's floor plan: a rectangle round its centre along its own two axes.
    struct Rack {
        engine::Vec3 centre{0};
        engine::Vec3 across{1, 0, 0};
        engine::Vec3 along{0, 0, 1};
        float halfAcross = 0;
        float halfAlong = 0;

        // The point of the rectangle nearest `point`, on the floor.
        engine::Vec3 nearestPoint(engine::Vec3 point) const;
    };

    engine::Vec3 hero{0};
    std::vector<engine::Vec3> takeable;
    std::vector<engine::Vec3> racks;
    // The same racks, in the same order, with their floor plans.
    std::vector<Rack> rackPlans;
    std::vector<engine::Vec3> salesmen;
    // Salesmen lying curled up, where the stack takes them once their bars are full.
    std::vector<engine::Vec3> fallen;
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
