#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class World;
}

// The walkable floor around a level as a grid of half-metre cells, read from the fixed colliders'
// shapes: a cell is open when floor lies all round it and nothing fixed (a wall, a shelf, the car;
// loose goods and people move aside) stands there between knee and head height.
// Paths between cells go round walls and through doors, as a player steers round them.
class FloorPlan {
public:
    static constexpr float kCell = 0.5f;
    static constexpr int kHalfCells = 40;  // the grid spans 40 m around its centre

    // Reads the floor around `centre` now.
    void survey(engine::World& world, engine::Vec3 centre);
    bool surveyed() const { return !open_.empty(); }

    // The point to walk toward on the way from `from` to `to`: `to` itself when the way is straight,
    // else the farthest point of the shortest path that can be walked to in a straight line. `to`
    // when no path is found.
    engine::Vec3 nextWaypoint(engine::Vec3 from, engine::Vec3 to) const;

    // Whether the hero can stand at `point` (or very near it); true before any survey.
    bool walkable(engine::Vec3 point) const;
    // Whether the cell of `point` itself has floor all round it, whatever stands on it; true before any
    // survey.
    bool awayFromEdges(engine::Vec3 point) const;

private:
    struct Cell {
        int x = 0;
        int z = 0;
    };

    Cell cellOf(engine::Vec3 point) const;
    engine::Vec3 centreOf(Cell cell) const;
    bool inside(Cell cell) const;
    bool isOpen(Cell cell) const;
    int indexOf(Cell cell) const;
    Cell nearestOpen(Cell cell) const;
    bool straight(Cell a, Cell b) const;
    std::vector<Cell> path(Cell from, Cell to) const;

    engine::Vec3 origin_{0};  // the corner of cell (0, 0)
    int size_ = 0;
    std::vector<std::uint8_t> open_;
    std::vector<std::uint8_t> ground_;
};
