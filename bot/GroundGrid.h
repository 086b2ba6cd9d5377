#pragma once
#include <functional>
#include <list>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class NavMesh;
}

namespace bot {

// The level's walkable ground as square cells, for planning routes that keep out of sight:
// the navigation mesh says where one can walk, a cost per cell says how risky it is.
class GroundGrid {
public:
    static constexpr float kCell = 0.5f;

    // Covers the box [lo, hi] of the x-z plane; a cell is walkable when the mesh lies under it.
    GroundGrid(const engine::NavMesh& mesh, engine::Vec2 lo, engine::Vec2 hi);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Walkable(int i) const { return walkable[i]; }
    int CellAt(engine::Vec3 p) const;  // -1 outside the grid
    engine::Vec3 Center(int i) const;
    // The walkable cell nearest to p within a few cells, -1 when none.
    int NearestWalkable(engine::Vec3 p) const;

    // Cheapest route from `from` to `to` through walkable cells, each step paying its length
    // times (1 + risk of the cell entered). Cell centres from start to goal, empty when no route.
    std::vector<int> Route(int from, int to, const std::vector<float>& risk) const;
    // Walking distance from `from` to every cell (infinity where it cannot be reached). The
    // fields asked for last are kept: the bot asks from the same few cells frame after frame.
    std::vector<float> Distances(int from) const;
    // The nearest walkable cell (by steps) that `good` accepts, -1 when none within maxSteps.
    int NearestWhere(int from, const std::function<bool(int)>& good, int maxSteps) const;

private:
    engine::Vec2 origin;
    int width = 0, height = 0;
    std::vector<char> walkable;
    std::vector<float> Search(int from) const;
    static constexpr size_t kKeptFields = 8;
    mutable std::list<std::pair<int, std::vector<float>>> keptFields;  // the one used last first
};

}  // namespace bot
