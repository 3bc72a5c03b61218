/*
 * Keeps a walker's route as a list of handles and answers questions about it by index. The route
 * holds no current position: the caller keeps the index, starting with NearestIndex and moving on
 * with Next.
 */
#include "staff/StaffRoute.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
// Only a reservation; a longer route still fits, as the vector grows.
constexpr std::size_t kRouteCapacity = 5;
}

void StaffRoute::Fill(const engine::Handle<engine::SceneObject>& container) {
    _points = {};
    _points.reserve(kRouteCapacity);
    if (!container) return;
    for (std::size_t i = 0; i < container->childCount(); ++i) _points.emplace_back(&container->child(i));
}

int StaffRoute::NearestIndex(const engine::Vec3& position) const {
    int nearest = -1;
    float nearestDistance = 0;
    for (std::size_t i = 0; i < _points.size(); ++i) {
        // A point that is gone is passed over but keeps its slot, so the other indices do not
        // shift.
        if (!_points[i]) continue;
        const float distance = glm::distance(_points[i]->position(), position);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return nearest < 0 ? 0 : nearest;
}

engine::Vec3 StaffRoute::FlatOffset(int index, const engine::Vec3& position) const {
    if (index < 0 || index >= Count()) return engine::Vec3{0};
    const engine::Handle<engine::SceneObject>& point = _points[static_cast<std::size_t>(index)];
    if (!point) return engine::Vec3{0};
    engine::Vec3 v = point->position() - position;
    v.y = 0;
    return v;
}

// With three points the order is 0, 1, 2, 0.
int StaffRoute::Next(int index) const { return Count() == 0 || index + 1 >= Count() ? 0 : index + 1; }

engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
    const float length = glm::length(v);
    // The threshold avoids dividing by a length near zero, and gives callers an exact zero to
    // compare with.
    return length < 1e-5f ? engine::Vec3{0} : v / length;
}

}  // namespace game
