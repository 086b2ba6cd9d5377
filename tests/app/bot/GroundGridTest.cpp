// The bot's ground grid over a small level: walking distances answered from kept fields are the
// ones a fresh search gives, whatever was asked in between.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/GroundGrid.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace {

using bot::GroundGrid;
using engine::Vec3;

TEST(GroundGridTest, KeptDistancesAreTheFreshOnes) {
    engine::NavMesh mesh;
    ASSERT_TRUE(mesh.Build(navtest::TestLevel()));
    const engine::Vec2 lo{-10, -10}, hi{10, 10};
    GroundGrid grid(mesh, lo, hi);
    // Ten places, more than the grid keeps, asked for in an order that revisits some after they
    // were pushed out and some while still kept; two are in the closed room, one in the wall.
    const Vec3 places[] = {{-5, 0, 0}, {5, 0, -5}, {6, 0, 6}, {-8, 0, -8}, {8, 0, 8}, {0, 0, 8},
                           {-3, 0, 7}, {3, 0, -8}, {0, 0, 0}, {6.5f, 0, 5.5f}};
    const int order[] = {0, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 9, 2, 2, 5};
    for (int k : order) {
        const int from = grid.CellAt(places[k]);
        ASSERT_GE(from, 0) << k;
        EXPECT_EQ(grid.Distances(from), GroundGrid(mesh, lo, hi).Distances(from)) << "place " << k;
    }
    const int left = grid.NearestWalkable({-5, 0, 0}), room = grid.NearestWalkable({6, 0, 6});
    ASSERT_GE(left, 0);
    ASSERT_GE(room, 0);
    EXPECT_FALSE(std::isfinite(grid.Distances(left)[room])) << "the closed room cannot be reached";
    EXPECT_GT(grid.Distances(left)[grid.NearestWalkable({5, 0, -5})], 10.0f) << "around the wall";
}

}  // namespace
