/*
 * Lays square cells over the x-z plane, marks at construction which can be walked on, and searches
 * them for routes, distances and nearby cells. A cell is one index, z * width + x, shared by the
 * walkable flags, the risk given to Route and the distance fields; -1 stands for no cell. CellAt
 * and NearestWalkable turn points into indices, the searches work on indices, and Center leads
 * back to world space. The flags stay fixed after construction, so kept distance fields remain
 * valid.
 */
#include "bot/GroundGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/nav/NavMesh.h"

namespace bot {

using engine::Vec3;

GroundGrid::GroundGrid(const engine::NavMesh& mesh, engine::Vec2 lo, engine::Vec2 hi) : origin(lo) {
    // Rounds up so the far edge is covered: 10.2 units make 21 cells. Past 2000 cells, or 1000
    // units, the rest of the box is left out.
    width = std::clamp(static_cast<int>(std::ceil((hi.x - lo.x) / kCell)), 1, 2000);
    height = std::clamp(static_cast<int>(std::ceil((hi.y - lo.y) / kCell)), 1, 2000);
    walkable.assign(static_cast<size_t>(width) * height, 0);
    // Only the centre is tested, so a cell partly on the mesh counts by its middle.
    for (int i = 0; i < width * height; ++i) walkable[i] = mesh.IsOnMesh(Center(i), 0.05f) ? 1 : 0;
}

int GroundGrid::CellAt(Vec3 p) const {
    // A bare cast rounds towards zero and would put a point just outside, at -0.3 cells, into
    // column 0; floor gives -1, which is rejected below.
    int x = static_cast<int>(std::floor((p.x - origin.x) / kCell));
    int z = static_cast<int>(std::floor((p.z - origin.y) / kCell));
    if (x < 0 || z < 0 || x >= width || z >= height) return -1;
    return z * width + x;
}

Vec3 GroundGrid::Center(int i) const {
    return {origin.x + (static_cast<float>(i % width) + 0.5f) * kCell, 0.0f,
            origin.y + (static_cast<float>(i / width) + 0.5f) * kCell};
}

int GroundGrid::NearestWalkable(Vec3 p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    int cx = static_cast<int>(std::floor((p.x - origin.x) / kCell));
    int cz = static_cast<int>(std::floor((p.z - origin.y) / kCell));
    // Looks four cells, 2 units, each way from p's own cell, which may itself lie outside the
    // grid. Height is ignored.
    for (int dz = -4; dz <= 4; ++dz)
        for (int dx = -4; dx <= 4; ++dx) {
            int x = cx + dx, z = cz + dz;
            if (x < 0 || z < 0 || x >= width || z >= height || !walkable[z * width + x]) continue;
            Vec3 c = Center(z * width + x);
            float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
            if (d < bestD) {
                bestD = d;
                best = z * width + x;
            }
        }
    return best;
}

std::vector<int> GroundGrid::Route(int from, int to, const std::vector<float>& risk) const {
    if (from < 0 || to < 0 || !walkable[from] || !walkable[to]) return {};
    const size_t n = walkable.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> came(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // The straight distance never exceeds the real cost as long as no risk is negative, so the
    // first time the goal is taken from the queue its route is the cheapest.
    auto heuristic = [&](int i) {
        float dx = static_cast<float>(i % width - to % width), dz = static_cast<float>(i / width - to / width);
        return std::sqrt(dx * dx + dz * dz) * kCell;
    };
    cost[from] = 0;
    open.push({heuristic(from), from});
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        auto [f, i] = open.top();
        open.pop();
        if (i == to) break;
        // Cells are queued again when a cheaper way turns up, and the old entry stays behind.
        // Taking the heuristic off f gives back the cost at queuing; the small margin absorbs
        // float rounding.
        if (f - heuristic(i) > cost[i] + 1e-4f) continue;  // a stale entry
        int x = i % width, z = i / width;
        for (int k = 0; k < 8; ++k) {
            int nx = x + kDx[k], nz = z + kDz[k];
            if (nx < 0 || nz < 0 || nx >= width || nz >= height) continue;
            int j = nz * width + nx;
            if (!walkable[j]) continue;
            // No cutting a wall's corner on a diagonal.
            if (k >= 4 && (!walkable[z * width + nx] || !walkable[nz * width + x])) continue;
            // A diagonal step into risk 3 costs 1.414 * 0.5 * 4 = 2.83, a straight one into risk 0
            // costs 0.5. The risk needs an entry for every cell.
            float step = (k >= 4 ? 1.41421356f : 1.0f) * kCell * (1.0f + risk[j]);
            if (cost[i] + step < cost[j]) {
                cost[j] = cost[i] + step;
                came[j] = i;
                open.push({cost[j] + heuristic(j), j});
            }
        }
    }
    // The start has no predecessor either, so from == to passes and yields a route of one cell.
    if (came[to] < 0 && to != from) return {};
    std::vector<int> route;
    for (int i = to; i != -1; i = came[i]) route.push_back(i);
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<float> GroundGrid::Distances(int from) const {
    for (auto it = keptFields.begin(); it != keptFields.end(); ++it)
        if (it->first == from) {
            // Moves the node to the front without copying its field, and the iterator stays valid
            // for the return.
            keptFields.splice(keptFields.begin(), keptFields, it);
            return it->second;
        }
    // The back holds the field unused for longest; dropping it first keeps the list at eight.
    if (keptFields.size() >= kKeptFields) keptFields.pop_back();
    keptFields.emplace_front(from, Search(from));
    return keptFields.front().second;
}

std::vector<float> GroundGrid::Search(int from) const {
    std::vector<float> cost(walkable.size(), std::numeric_limits<float>::infinity());
    if (from < 0 || !walkable[from]) return cost;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[from] = 0;
    open.push({0.0f, from});
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        auto [c, i] = open.top();
        open.pop();
        // The queued value is the very float stored in cost, so an exact comparison finds outdated
        // entries without a margin.
        if (c > cost[i]) continue;
        int x = i % width, z = i / width;
        for (int k = 0; k < 8; ++k) {
            int nx = x + kDx[k], nz = z + kDz[k];
            if (nx < 0 || nz < 0 || nx >= width || nz >= height) continue;
            int j = nz * width + nx;
            if (!walkable[j] || (k >= 4 && (!walkable[z * width + nx] || !walkable[nz * width + x]))) continue;
            float next = c + (k >= 4 ? 1.41421356f : 1.0f) * kCell;
            if (next < cost[j]) {
                cost[j] = next;
                open.push({next, j});
            }
        }
    }
    return cost;
}

int GroundGrid::NearestWhere(int from, const std::function<bool(int)>& good, int maxSteps) const {
    if (from < 0) return -1;
    std::vector<int> steps(walkable.size(), -1);
    std::queue<int> q;
    steps[from] = 0;
    q.push(from);
    while (!q.empty()) {
        int i = q.front();
        q.pop();
        // Cells leave the queue in order of steps, so the first one accepted is a nearest one. The
        // start is tested too, even if it is not walkable.
        if (good(i)) return i;
        if (steps[i] >= maxSteps) continue;
        int x = i % width, z = i / width;
        const int nx[4] = {x + 1, x - 1, x, x}, nz[4] = {z, z, z + 1, z - 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || nz[k] < 0 || nx[k] >= width || nz[k] >= height) continue;
            int j = nz[k] * width + nx[k];
            if (!walkable[j] || steps[j] >= 0) continue;
            steps[j] = steps[i] + 1;
            q.push(j);
        }
    }
    return -1;
}

}  // namespace bot
