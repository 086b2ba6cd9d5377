/*
 * Draws world-space shapes through a WorldRenderer and samples single pixels of the frame to see
 * what covers them. Each probe is a world point that AtWorld projects with the same camera
 * settings the renderer was given, so expectations can be written in world units. Probes come in
 * pairs of a kind: some inside the shape, others just past an edge, which pins down size, turn and
 * position. Untouched pixels are recognised by the frame's background colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/WorldRenderer.h"

namespace engine::test {
namespace {

// 20 pixels per unit, the world origin at the centre of a 200x200 frame.
class WorldRendererTest : public HeadlessFrame {
protected:
    WorldRendererTest() {
        camera.pixelsPerUnit = 20;
        camera.screenSize = {200, 200};
        // Without a renderer there is nothing to bind to, so world stays null rather than the
        // constructor dereferencing a null pointer.
        if (renderer) world = std::make_unique<WorldRenderer>(*renderer, camera);
    }
    Color AtWorld(Vec3 p) {
        // The height of p counts: a point on top of a box lands on a different pixel from the
        // ground below it.
        Vec2 s = camera.WorldToScreenAtHeight(p);
        return At(s.x, s.y);
    }
    bool BackgroundAt(Vec3 p) { return SameColor(AtWorld(p), kBackground); }

    // A vision cone as a guard carries it: apex at the origin, arc of `range` over
    // +-half degrees around local forward (+z), negative angles on the right.
    static std::vector<Vec3> VisionFan(float half, float range, int steps) {
        std::vector<Vec3> v{{0, 0, 0}};
        for (int i = 0; i <= steps; ++i) {
            // Adding a quarter turn puts angle 0 on +z. The apex takes index 0, so step i is
            // stored at i + 1: with half 30 and 60 steps, each step is one degree and straight
            // ahead is index 31.
            float b = (-half + 2 * half * i / steps) * kDeg2Rad;
            v.push_back({std::cos(b + kPi / 2) * range, 0, std::sin(b + kPi / 2) * range});
        }
        return v;
    }

    Camera2D camera;
    std::unique_ptr<WorldRenderer> world;
};

constexpr Color kFill{1, 1, 0, 1};
constexpr Color kOutline{1, 0, 0, 1};

TEST_F(WorldRendererTest, FanFillsAheadOfItsApexOnly) {
    auto fan = VisionFan(15, 3, 60);
    world->DrawFan({}, 0, fan, kFill, kOutline, 2);
    EXPECT_TRUE(SameColor(AtWorld({0, 0, 2}), kFill));
    // This point is about 11 degrees off the facing, inside the 15 degree half angle.
    EXPECT_TRUE(SameColor(AtWorld({0.3f, 0, 1.5f}), kFill));
    EXPECT_TRUE(BackgroundAt({0, 0, -1}));
    EXPECT_TRUE(BackgroundAt({1.5f, 0, 1}));   // 56 degrees off the facing
    EXPECT_TRUE(BackgroundAt({0, 0, 3.4f}));   // past the range
    EXPECT_TRUE(SameColor(AtWorld({0, 0, 3}), kOutline)) << "outline along the arc";
}

TEST_F(WorldRendererTest, FanTurnsWithYawAndMovesWithItsOrigin) {
    auto fan = VisionFan(15, 3, 60);
    // The fan reaches 3 units from (-2, -1) towards +x. The first probe is 2 units along that way,
    // the second is where an unturned fan would be, and the third lies behind the apex. The
    // outline has zero alpha, so only the fill shows.
    world->DrawFan({-2, 0, -1}, 90, fan, kFill, {0, 0, 0, 0});
    EXPECT_TRUE(SameColor(AtWorld({0, 0, -1}), kFill)) << "yaw 90 faces +x";
    EXPECT_TRUE(BackgroundAt({-2, 0, 1}));
    EXPECT_TRUE(BackgroundAt({-4, 0, -1}));
}

TEST_F(WorldRendererTest, FanKeepsTheNotchOfAnObstacle) {
    auto fan = VisionFan(30, 4, 60);
    // Indices 28 to 34 are the rays from -3 to +3 degrees. Halving them pulls the arc in from 4
    // units to 2, which makes the polygon concave; filling its convex hull would cover the probe
    // at z 3.
    for (size_t i = 28; i <= 34; ++i) fan[i] = fan[i] * 0.5f;  // a wall 2 units ahead, straight on
    world->DrawFan({}, 0, fan, kFill, {0, 0, 0, 0});
    EXPECT_TRUE(SameColor(AtWorld({0, 0, 1.5f}), kFill));
    EXPECT_TRUE(BackgroundAt({0, 0, 3})) << "behind the wall";
    // About 19 degrees off the facing and 3.6 units out, so outside the notch and within the range
    // of 4.
    EXPECT_TRUE(SameColor(AtWorld({1.2f, 0, 3.4f}), kFill)) << "beside it the cone reaches on";
    EXPECT_TRUE(SameColor(AtWorld({-1.2f, 0, 3.4f}), kFill));
}

TEST_F(WorldRendererTest, BoxShowsItsTopAndTheSideFacingTheViewer) {
    const Color top{0.8f, 0.8f, 0.8f, 1}, side{0.4f, 0.4f, 0.6f, 1};
    // The second argument holds half extents: the box spans x -2 to 2, y 0 to 1 and z -1 to 1, so
    // its top is at height 1.
    world->DrawBox3D({0, 0.5f, 0}, {2, 0.5f, 1}, 0, top, side);
    EXPECT_TRUE(SameColor(AtWorld({0, 1, 0}), top));
    EXPECT_TRUE(SameColor(AtWorld({1.8f, 1, 0.8f}), top));
    EXPECT_TRUE(SameColor(AtWorld({0, 0.2f, -1}), side)) << "the south face, lit";
    EXPECT_TRUE(BackgroundAt({0, 0, -1.3f}));
    EXPECT_TRUE(BackgroundAt({2.5f, 0.5f, 0}));
    EXPECT_TRUE(BackgroundAt({0, 1, 1.3f})) << "nothing past the top's north edge";
}

TEST_F(WorldRendererTest, BoxTurnsWithYaw) {
    world->DrawBox3D({0, 0.5f, 0}, {2, 0.5f, 1}, 90, kFill, kOutline);
    // After the quarter turn the long half extent of 2 runs along z and the short one along x, so
    // 1.6 is on the top in one direction and off it in the other.
    EXPECT_TRUE(SameColor(AtWorld({0, 1, 1.6f}), kFill));
    EXPECT_TRUE(BackgroundAt({1.6f, 1, 0}));
}

TEST_F(WorldRendererTest, TurnedSidesAreDarkerThanASideFacingTheViewer) {
    const Color side{0.5f, 0.5f, 0.5f, 1};
    world->DrawBox3D({0, 1.5f, 0}, {1, 1.5f, 1}, 45, {1, 1, 1, 1}, side);
    // Turned by 45 degrees, the box points a corner at the viewer, and these two probes fall on
    // the faces either side of it.
    Color southEast = AtWorld({0.5f, 0.3f, -0.75f});
    Color southWest = AtWorld({-0.5f, 0.3f, -0.75f});
    EXPECT_FALSE(SameColor(southEast, kBackground));
    EXPECT_FALSE(SameColor(southWest, kBackground));
    EXPECT_LT(southEast.r, side.r + 0.01f);
    EXPECT_LT(southWest.r, side.r + 0.01f);
}

TEST_F(WorldRendererTest, ArrowTipPointsAlongItsDirection) {
    world->DrawArrowTip({}, {1, 0, 0}, 2, kFill);
    EXPECT_TRUE(SameColor(AtWorld({0.4f, 0, 0}), kFill));
    EXPECT_TRUE(BackgroundAt({-0.5f, 0, 0})) << "the notch at its back";
    EXPECT_TRUE(SameColor(AtWorld({-0.8f, 0, 0.75f}), kFill)) << "barb";
    EXPECT_TRUE(BackgroundAt({1.15f, 0, 0})) << "past the point";
    // The direction has length 5 here but the arrow keeps its size: the probes sit 0.4 ahead of
    // the centre and 0.5 behind it, as in the case above.
    world->DrawArrowTip({0, 0, 3}, {0, 0, -5}, 2, kOutline);
    EXPECT_TRUE(SameColor(AtWorld({0, 0, 2.6f}), kOutline));
    EXPECT_TRUE(BackgroundAt({0, 0, 3.5f}));
}

TEST_F(WorldRendererTest, PathLineFollowsItsCorners) {
    std::vector<Vec3> path{{-3, 0.1f, -2}, {2, 0.1f, -2}, {2, 0.1f, 3}};
    world->DrawPathLine(path, 0.4f, kFill);
    EXPECT_TRUE(SameColor(AtWorld({0, 0.1f, -2}), kFill));
    EXPECT_TRUE(SameColor(AtWorld({2, 0.1f, 1}), kFill));
    // This point is inside the triangle of the three corners, so filling the path instead of
    // stroking it would fail here.
    EXPECT_TRUE(BackgroundAt({0, 0.1f, 0}));
    EXPECT_TRUE(BackgroundAt({0, 0.1f, -2.5f}));
}

TEST_F(WorldRendererTest, DiscAndRingUseWorldUnits) {
    world->DrawDisc({-2, 0, 2}, 1, kFill);
    EXPECT_TRUE(SameColor(AtWorld({-2.8f, 0, 2}), kFill));
    EXPECT_TRUE(BackgroundAt({-3.2f, 0, 2}));
    // A quarter, clockwise seen from above, starts at +z and ends at +x.
    world->DrawRingWorld({2, 0, -2}, 1, 2, 0.25f, kOutline);
    // 1.06 on both axes is 1.5 units along the diagonal, midway between the radii 1 and 2. The
    // next two probes repeat it in quarters the arc must not reach.
    EXPECT_TRUE(SameColor(AtWorld({2 + 1.06f, 0, -2 + 1.06f}), kOutline));
    EXPECT_TRUE(BackgroundAt({2 - 1.06f, 0, -2 + 1.06f}));
    EXPECT_TRUE(BackgroundAt({2 + 1.06f, 0, -2 - 1.06f}));
    EXPECT_TRUE(BackgroundAt({2.3f, 0, -1.7f})) << "inside the inner radius";
}

}  // namespace
}  // namespace engine::test
