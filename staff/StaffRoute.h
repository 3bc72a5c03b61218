#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace game {

// The points a salesman or a guard walks: the children of a container, in child order, taken once.
// An empty route (or one whose points are gone) yields no direction, so its walker stands still.
class StaffRoute {
public:
    // Replaces the points with the children of `container`; an empty container leaves no points.
    void Fill(const engine::Handle<engine::SceneObject>& container);

    int Count() const { return static_cast<int>(_points.size()); }
    // Index of the point nearest to `position` by 3D distance; ties keep the earlier point; 0 when empty.
    int NearestIndex(const engine::Vec3& position) const;
    // The horizontal offset from `position` to point `index`; zero when that point does not exist.
    engine::Vec3 FlatOffset(int index, const engine::Vec3& position) const;
    // The index after `index`, back to 0 after the last point.
    int Next(int index) const;

private:
    std::vector<engine::Handle<engine::SceneObject>> _points;
};

// `v` normalised; a zero vector stays zero.
engine::Vec3 NormalizedOrZero(const engine::Vec3& v);

}  // namespace game
