/*
 * Rasterises fixed colliders into a square grid and answers steering questions from it. The survey
 * fills two maps, one for cells with floor around them and one for those that are also free of
 * obstacles; the queries read only these maps, so a change in the world stays unseen until the
 * next survey. A waypoint request moves both ends to open cells, tries the straight line, and only
 * then searches a path and shortens it to the farthest cell in plain line. Before the first survey
 * the queries raise no objection: points pass and the target itself is the waypoint.
 */
#include "app/autoplay/FloorPlan.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <queue>

namespace {

// Obstacles are grown by this radius when the grid is filled, so the rest of the code can treat
// the walker as a point.
constexpr float kBodyRadius = 0.35f;
constexpr float kKneeHeight = 0.3f;
constexpr float kHeadHeight = 1.6f;
constexpr float kEdgeMargin = 0.75f;
// A fixed box whose top lies this near y = 0 is floor.
constexpr float kFloorTop = 0.3f;

struct Box {
    engine::Vec3 min{0};
    engine::Vec3 max{0};
};

// Whether a collider stays where it is: no body, or a kinematic one.
bool fixed(const engine::Collider& collider) {
    const engine::RigidBody* body = collider.attachedRigidBody();
    return !body || body->isKinematic();
}

// The world-space bounds of a collider's shape, from its object's transform; nothing for a shape
// this reader does not know.
std::optional<Box> boundsOf(const engine::Collider& collider) {
    engine::Vec3 half{0};
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        half = box->size() * 0.5f;
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        half = engine::Vec3(sphere->radius());
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        // The capsule is bounded by a cube of its larger half-dimension, which holds whichever
        // axis it lies along, at the price of some extra width.
        half = engine::Vec3(std::max(capsule->radius(), capsule->height() * 0.5f));
    } else {
        return std::nullopt;
    }
    const engine::Mat4& toWorld = collider.sceneObject().localToWorld();
    const engine::Vec3 centre = engine::Vec3(toWorld * engine::Vec4(collider.center(), 1));
    engine::Vec3 extent{0};
    for (int axis = 0; axis < 3; ++axis) {
        // Each local axis, scaled and turned into world space, adds its absolute parts to the
        // extent. A box with half sizes 2 and 1 turned by 45 degrees reaches (2 + 1) * 0.707 =
        // 2.12 along both world axes.
        const engine::Vec3 column = engine::Vec3(toWorld[axis]) * half[axis];
        extent += glm::abs(column);
    }
    return Box{centre - extent, centre + extent};
}

}  // namespace

// Reads the shapes themselves rather than asking the physics world, so planning never touches the
// simulation and a run with the autoplayer replays exactly without it.
void FloorPlan::survey(engine::World& world, engine::Vec3 centre) {
    size_ = 2 * kHalfCells;
    // The surveyed centre falls on the corner of cell (40, 40): with centre.x = 10 the origin is
    // at -10, and (10 + 10) / 0.5 = 40.
    origin_ = {centre.x - kHalfCells * kCell, 0, centre.z - kHalfCells * kCell};
    open_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0);
    ground_.assign(open_.size(), 0);
    std::vector<Box> floors;
    std::vector<Box> obstacles;
    std::vector<engine::Collider*> colliders;
    world.forEachObject([&](engine::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        colliders.clear();
        object.getComponents(colliders);
        for (const engine::Collider* collider : colliders) {
            if (!collider->enabled() || collider->isTrigger() || !fixed(*collider)) continue;
            const std::optional<Box> box = boundsOf(*collider);
            if (!box) continue;
            // Floor has to reach below zero as well as end near it. A low box standing on the
            // floor, say from 0 to 0.2, is neither floor nor obstacle and is simply walked over; a
            // beam starting at 1.6 or higher is ignored too.
            if (std::abs(box->max.y) < kFloorTop && box->min.y < 0) {
                floors.push_back(*box);
            } else if (box->max.y > kKneeHeight && box->min.y < kHeadHeight) {
                obstacles.push_back(*box);
            }
        }
    });
    const auto onFloor = [&](float x, float z) {
        return std::any_of(floors.begin(), floors.end(),
                           [&](const Box& b) { return x >= b.min.x && x <= b.max.x && z >= b.min.z && z <= b.max.z; });
    };
    for (int z = 0; z < size_; ++z) {
        for (int x = 0; x < size_; ++x) {
            const engine::Vec3 at = centreOf({x, z});
            // Ground all round the cell keeps paths off the edges of the world.
            const bool ground = onFloor(at.x, at.z) && onFloor(at.x + kEdgeMargin, at.z) &&
                                onFloor(at.x - kEdgeMargin, at.z) && onFloor(at.x, at.z + kEdgeMargin) &&
                                onFloor(at.x, at.z - kEdgeMargin);
            const bool clear = std::none_of(obstacles.begin(), obstacles.end(), [&](const Box& b) {
                return at.x >= b.min.x - kBodyRadius && at.x <= b.max.x + kBodyRadius &&
                       at.z >= b.min.z - kBodyRadius && at.z <= b.max.z + kBodyRadius;
            });
            // Ground is kept apart from openness so that a point beside a rack or wall can still
            // be told from one near an edge.
            open_[static_cast<std::size_t>(indexOf({x, z}))] = ground && clear ? 1 : 0;
            ground_[static_cast<std::size_t>(indexOf({x, z}))] = ground ? 1 : 0;
        }
    }
}

// Rounds down rather than toward zero: a point 0.2 m before the origin gives cell -1, which counts
// as outside, where a plain cast would put it in cell 0.
FloorPlan::Cell FloorPlan::cellOf(engine::Vec3 point) const {
    return {static_cast<int>(std::floor((point.x - origin_.x) / kCell)),
            static_cast<int>(std::floor((point.z - origin_.z) / kCell))};
}

engine::Vec3 FloorPlan::centreOf(Cell cell) const {
    return {origin_.x + (static_cast<float>(cell.x) + 0.5f) * kCell, 0,
            origin_.z + (static_cast<float>(cell.z) + 0.5f) * kCell};
}

bool FloorPlan::inside(Cell cell) const { return cell.x >= 0 && cell.z >= 0 && cell.x < size_ && cell.z < size_; }

int FloorPlan::indexOf(Cell cell) const { return cell.z * size_ + cell.x; }

// The bounds test must come before the index, because callers pass neighbours beyond the grid;
// those count as closed.
bool FloorPlan::isOpen(Cell cell) const { return inside(cell) && open_[static_cast<std::size_t>(indexOf(cell))] != 0; }

// The open cell nearest to `cell` in rings around it; `cell` itself when none is near.
FloorPlan::Cell FloorPlan::nearestOpen(Cell cell) const {
    if (isOpen(cell)) return cell;
    for (int ring = 1; ring <= 6; ++ring) {
        for (int dz = -ring; dz <= ring; ++dz) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // Only the rim of the square is looked at, since the smaller rings have been tried
                // already. Within a ring the first open cell in scan order is taken, so a corner
                // may win over a closer side.
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                const Cell near{cell.x + dx, cell.z + dz};
                if (isOpen(near)) return near;
            }
        }
    }
    return cell;
}

// Every cell the segment between the two cells' centres crosses is open.
bool FloorPlan::straight(Cell a, Cell b) const {
    // Two samples per cell of the longer axis. From (0, 0) to (4, 1) that makes 8 steps, and the
    // middle one, at (2, 0.5), rounds to cell (2, 1).
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.z - a.z)) * 2;
    for (int i = 0; i <= steps; ++i) {
        const float t = steps == 0 ? 0 : static_cast<float>(i) / static_cast<float>(steps);
        const Cell at{static_cast<int>(std::lround(static_cast<float>(a.x) + static_cast<float>(b.x - a.x) * t)),
                      static_cast<int>(std::lround(static_cast<float>(a.z) + static_cast<float>(b.z - a.z) * t))};
        if (!isOpen(at)) return false;
    }
    return true;
}

// A* over the eight neighbours, no corner cutting; empty when `to` cannot be reached.
std::vector<FloorPlan::Cell> FloorPlan::path(Cell from, Cell to) const {
    // Both cells must lie inside the grid, as their indices are used unchecked. The start may be
    // closed, since only the cells stepped into are tested.
    const std::size_t count = open_.size();
    std::vector<float> cost(count, std::numeric_limits<float>::max());
    std::vector<int> cameFrom(count, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    // The cost on an empty grid: 3 cells by 1 gives 3 + 0.414. It never exceeds the true cost, so
    // the search can stop as soon as the goal is taken from the queue.
    const auto estimate = [&](Cell c) {
        const float dx = static_cast<float>(std::abs(c.x - to.x));
        const float dz = static_cast<float>(std::abs(c.z - to.z));
        return std::max(dx, dz) + 0.414f * std::min(dx, dz);
    };
    cost[static_cast<std::size_t>(indexOf(from))] = 0;
    frontier.push({estimate(from), indexOf(from)});
    const int goal = indexOf(to);
    while (!frontier.empty()) {
        const int current = frontier.top().second;
        frontier.pop();
        if (current == goal) break;
        const Cell c{current % size_, current / size_};
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const Cell n{c.x + dx, c.z + dz};
                // A diagonal step needs both cells beside it open, or the walker would clip the
                // corner between them.
                if (!isOpen(n) || (dx != 0 && dz != 0 && (!isOpen({c.x + dx, c.z}) || !isOpen({c.x, c.z + dz}))))
                    continue;
                const float step = dx != 0 && dz != 0 ? 1.414f : 1.0f;
                const float next = cost[static_cast<std::size_t>(current)] + step;
                const auto index = static_cast<std::size_t>(indexOf(n));
                // A cell is queued again whenever a cheaper way to it turns up. Its older entries
                // stay in the queue and do no harm, as they find nothing left to improve.
                if (next >= cost[index]) continue;
                cost[index] = next;
                cameFrom[index] = current;
                frontier.push({next + estimate(n), indexOf(n)});
            }
        }
    }
    std::vector<Cell> cells;
    // The start keeps -1 as its predecessor, which also ends the walk back below. A goal with -1
    // was therefore never reached, unless it is the start itself, which gives a path of one cell.
    if (cameFrom[static_cast<std::size_t>(goal)] < 0 && goal != indexOf(from)) return cells;
    for (int at = goal; at >= 0; at = cameFrom[static_cast<std::size_t>(at)]) cells.push_back({at % size_, at / size_});
    std::reverse(cells.begin(), cells.end());
    return cells;
}

bool FloorPlan::walkable(engine::Vec3 point) const {
    if (!surveyed()) return true;
    const Cell cell = cellOf(point);
    // The neighbours count as well, so a point up to about a cell inside a grown obstacle still
    // passes.
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (isOpen({cell.x + dx, cell.z + dz})) return true;
        }
    }
    return false;
}

engine::Vec3 FloorPlan::nextWaypoint(engine::Vec3 from, engine::Vec3 to) const {
    if (!surveyed()) return to;
    const Cell start = nearestOpen(cellOf(from));
    const Cell goal = nearestOpen(cellOf(to));
    // An end can still be outside when no open cell was found near it; leaving here keeps the path
    // search within its arrays.
    if (!inside(start) || !inside(goal) || straight(start, goal)) return to;
    const std::vector<Cell> cells = path(start, goal);
    if (cells.size() < 2) return to;
    // The first step of the path is the fallback. The scan goes on past a cell that is out of
    // line, because a later one may be in line again, and its limit bounds the work for long
    // paths.
    std::size_t farthest = 1;
    for (std::size_t i = 1; i < cells.size() && i < 24; ++i) {
        if (straight(start, cells[i])) farthest = i;
    }
    return centreOf(cells[farthest]);
}

bool FloorPlan::awayFromEdges(engine::Vec3 point) const {
    if (!surveyed()) return true;
    const Cell cell = cellOf(point);
    return inside(cell) && ground_[static_cast<std::size_t>(indexOf(cell))] != 0;
}
