/*
 * Checks the walkable mesh in two ways. Fixture tests put questions to a mesh of the test level
 * (paths, nearest points, whether a point or segment is walkable) and hold the answers against
 * where the walls stand. Build tests make meshes from changed or broken input and compare them by
 * their answers or, through MeshBytes, byte by byte. Some builds go through a NavMeshCache, whose
 * count of fresh builds tells a copy from new work. Questions need a successful build first: a
 * failed one leaves the mesh unbuilt, and it then refuses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include "tests/engine/nav/NavMeshBytes.h"
#include "tests/engine/nav/NavTestLevel.h"

using namespace engine;
using namespace navtest;

namespace {

class NavMeshTest : public ::testing::Test {
protected:
    // A failed build ends the test here with the builder's own message, before the body asks
    // anything of an empty mesh.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(mesh.Build(TestLevel(), &error)) << error;
    }
    NavMesh mesh;
};

float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Samples the legs between corners (a raycast along a mesh edge is too fussy for this).
void ExpectWalkable(const NavMesh& mesh, const std::vector<Vec3>& corners) {
    // Legs run from corner i - 1 to corner i, so a path with a single corner has nothing to
    // sample.
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        // Keeps samples no more than 0.1 apart: a leg of 0.35 gives 1 + 3 = 4 steps of 0.0875. The
        // added 1 also prevents a division by zero on a leg of no length.
        const int samples = 1 + static_cast<int>((b - a).Length() / 0.1f);
        for (int s = 0; s <= samples; ++s) {
            Vec3 p = Vec3::Lerp(a, b, static_cast<float>(s) / static_cast<float>(samples));
            EXPECT_TRUE(mesh.IsOnMesh(p, 0.05f)) << "leg " << i << " at " << p.x << ", " << p.z;
            EXPECT_FALSE(InsideWall(p)) << "leg " << i << " at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(NavMeshTest, PathAroundWallStartsAtStartAndEndsAtEnd) {
    const Vec3 start{-5, 0, 0}, end{5, 0, 0};
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.FindPath(start, end, corners));
    // Two corners would be the straight line, which runs through the wall.
    ASSERT_GT(corners.size(), 2u);
    EXPECT_LT(Distance2D(corners.front(), start), 1e-3f);
    EXPECT_LT(Distance2D(corners.back(), end), 1e-3f);
    bool passesWallEnd = false;
    for (Vec3 c : corners) passesWallEnd |= std::abs(c.z) > kWallHalfLength;
    EXPECT_TRUE(passesWallEnd);
    ExpectWalkable(mesh, corners);
}

TEST_F(NavMeshTest, StraightPathInOpenFloorHasTwoCorners) {
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.FindPath({-8, 0, -8}, {-2, 0, -3}, corners));
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(corners[1].x, -2, 1e-3f);
    EXPECT_NEAR(corners[1].z, -3, 1e-3f);
}

TEST_F(NavMeshTest, PathToItsOwnStartHasOneCorner) {
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.FindPath({-4, 0, 2}, {-4, 0, 2}, corners));
    // Equal ends collapse into one corner, so a caller must not count on a second one after a
    // successful search.
    EXPECT_EQ(corners.size(), 1u);
}

TEST_F(NavMeshTest, PathIntoClosedRoomStopsOutsideItsWalls) {
    const Vec3 start{-5, 0, -8};
    std::vector<Vec3> corners;
    // The search succeeds although the goal cannot be reached, and gives the way to a point
    // nearby. Success therefore does not mean arrival: the last corner has to be compared with the
    // goal.
    ASSERT_TRUE(mesh.FindPath(start, kRoomCenter, corners));
    const Vec3 last = corners.back();
    const float outerHalf = 2.5f;  // room walls' outer faces
    // Being past the outer face on one axis is enough to be outside the square room.
    EXPECT_TRUE(std::abs(last.x - kRoomCenter.x) > outerHalf || std::abs(last.z - kRoomCenter.z) > outerHalf);
    // Rules out a path that gives up near its start: the end must have come at least half of the
    // way closer.
    EXPECT_LT(Distance2D(last, kRoomCenter), Distance2D(start, kRoomCenter) / 2);
    ExpectWalkable(mesh, corners);
}

TEST_F(NavMeshTest, PathToWholeUnitPointInsideWallEndsBesideIt) {
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.FindPath({-5, 0, 3}, {0, 0, 3}, corners));
    ASSERT_EQ(corners.size(), 2u);
    // The end lands on the side of the wall the path came from and keeps the z that was asked for.
    EXPECT_LT(corners.back().x, -kWallHalfWidth);
    EXPECT_NEAR(corners.back().z, 3, 1e-3f);
}

TEST_F(NavMeshTest, PathFailsWhenAnEndIsFarFromTheMesh) {
    struct Case { Vec3 start, end; };
    // In turn the start is too far out, the end is too far out, and the start hangs 5 units above
    // the floor.
    for (const Case& c : {Case{{-30, 0, 0}, {-5, 0, 0}}, Case{{-5, 0, 0}, {-5, 0, 30}}, Case{{-5, 5, 0}, {-5, 0, 3}}}) {
        // Filled beforehand to prove that a failed search empties the caller's list and leaves no
        // stale path in it.
        std::vector<Vec3> corners{{1, 2, 3}};
        EXPECT_FALSE(mesh.FindPath(c.start, c.end, corners));
        EXPECT_TRUE(corners.empty());
    }
}

TEST_F(NavMeshTest, NearestPointHonoursMaxDistance) {
    struct Case { const char* name; Vec3 center; float maxDistance; bool found; Vec3 expected; };
    // Height counts towards the distance: a point 0.5 above the floor is within a reach of 0.6 but
    // not of 0.4. A negative reach finds nothing, even from a point on the floor.
    const Case cases[] = {
        {"on floor", {3, 0, -3}, 0.5f, true, {3, 0, -3}},
        {"above floor", {3, 0.5f, -3}, 0.6f, true, {3, 0, -3}},
        {"too far above floor", {3, 0.5f, -3}, 0.4f, false, {}},
        {"inside wall, short reach", {0, 0, 0}, 0.5f, false, {}},
        {"far outside level", {25, 0, 0}, 3.0f, false, {}},
        {"negative distance", {3, 0, -3}, -1.0f, false, {}},
    };
    for (const Case& c : cases) {
        Vec3 out;
        ASSERT_EQ(mesh.NearestPoint(c.center, c.maxDistance, out), c.found) << c.name;
        if (c.found) {
            EXPECT_NEAR(out.x, c.expected.x, 1e-3f) << c.name;
            EXPECT_NEAR(out.y, c.expected.y, 0.01f) << c.name;
            EXPECT_NEAR(out.z, c.expected.z, 1e-3f) << c.name;
        }
    }
}

TEST_F(NavMeshTest, NearestPointFromInsideWallLandsBesideIt) {
    Vec3 out;
    ASSERT_TRUE(mesh.NearestPoint({0, 0, 2}, 1.5f, out));
    // The mesh stops short of walls to leave room for the agent's body, so the nearest point lies
    // well off the wall's face. The absolute value accepts either side, since x = 0 is equally far
    // from both.
    EXPECT_GT(std::abs(out.x), kWallHalfWidth + 0.35f);
    EXPECT_NEAR(out.z, 2, 1e-3f);
}

// A corner of the level: the mesh point lies inside the search box but outside the sphere.
TEST_F(NavMeshTest, NearestPointChecksTrueDistanceNotSearchBox) {
    const Vec3 corner{-10, 0, -10};
    Vec3 nearest;
    // The generous reach first finds the real distance d, from which the two tight reaches below
    // are made.
    ASSERT_TRUE(mesh.NearestPoint(corner, 5.0f, nearest));
    const float d = (nearest - corner).Length();
    // On a diagonal the box and the sphere disagree: with offsets of 0.5 in x and z, d is about
    // 0.707 and this reach about 0.686, so both offsets fit the box while the point is out of
    // reach. The two ASSERTs confirm that the level really gives such a corner.
    const float shorter = d * 0.97f;
    ASSERT_LT(std::abs(nearest.x - corner.x), shorter);
    ASSERT_LT(std::abs(nearest.z - corner.z), shorter);
    Vec3 out;
    EXPECT_FALSE(mesh.NearestPoint(corner, shorter, out));
    EXPECT_TRUE(mesh.NearestPoint(corner, d * 1.03f, out));
}

TEST_F(NavMeshTest, IsOnMesh) {
    struct Case { const char* name; Vec3 p; bool onMesh; };
    // The closed room is on the mesh although no path leads into it: this question is about the
    // surface, not about reaching it.
    const Case cases[] = {
        {"open floor", {-5, 0, 0}, true},
        {"inside wall", {0, 0, 0}, false},
        {"closer to wall than agent radius", {-0.7f, 0, 0}, false},
        {"inside closed room", kRoomCenter, true},
        {"off the floor", {12, 0, 0}, false},
        {"high above floor", {-5, 1, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mesh.IsOnMesh(c.p), c.onMesh) << c.name;
}

TEST_F(NavMeshTest, SegmentWalkability) {
    EXPECT_TRUE(mesh.IsSegmentWalkable({-5, 0, -8}, {5, 0, -8}));
    EXPECT_FALSE(mesh.IsSegmentWalkable({-5, 0, 0}, {5, 0, 0}));
    // Asked from the other side too, since the answer must not depend on the direction.
    EXPECT_FALSE(mesh.IsSegmentWalkable({5, 0, 0}, {-5, 0, 0}));
}

// Questions asked again, in any order and among many others, get the answers a mesh that was
// never asked before gives: the same point to the bit, and no answer meant for another reach.
TEST_F(NavMeshTest, RepeatedNearestPointQuestionsGetTheFirstAnswers) {
    struct Question { Vec3 center; float reach; };
    std::vector<Question> questions;
    // Makes 17 x 9 x 3 = 459 questions. Neighbours in the list share a center and differ in reach
    // alone, and from 0.5 above the floor a reach of 0.4 falls short where 0.6 can succeed, so an
    // answer kept without its reach would show.
    for (float x = -11; x <= 11; x += 1.375f)
        for (float z = -11; z <= 11; z += 2.75f)
            for (float reach : {0.4f, 0.6f, 1.5f}) questions.push_back({{x, 0.5f, z}, reach});
    struct Answer { bool found; Vec3 point; };
    auto ask = [](const NavMesh& m, const Question& q) {
        Answer a{false, {}};
        a.found = m.NearestPoint(q.center, q.reach, a.point);
        return a;
    };
    std::vector<Answer> firsts;
    for (const Question& q : questions) {
        // A new mesh for each question, so that no earlier question can have touched the answer it
        // is compared with.
        NavMesh fresh;
        ASSERT_TRUE(fresh.Build(TestLevel()));
        firsts.push_back(ask(fresh, q));
    }
    for (int round = 0; round < 3; ++round) {
        for (size_t k = 0; k < questions.size(); ++k) {
            // The middle round runs backwards, so the questions come up in another order and the
            // latest ones are repeated first.
            const size_t i = round == 1 ? questions.size() - 1 - k : k;
            const Answer a = ask(mesh, questions[i]);
            ASSERT_EQ(a.found, firsts[i].found) << "question " << i << ", round " << round;
            EXPECT_EQ(a.point.x, firsts[i].point.x) << "question " << i << ", round " << round;
            EXPECT_EQ(a.point.y, firsts[i].point.y) << "question " << i << ", round " << round;
            EXPECT_EQ(a.point.z, firsts[i].point.z) << "question " << i << ", round " << round;
        }
    }
}

// A rebuilt mesh answers from its own surface, not with what the old one said.
TEST(NavMeshBuild, ARebuiltMeshAnswersAgainForItsOwnSurface) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(TestLevel()));
    Vec3 beside;
    ASSERT_TRUE(mesh.NearestPoint({0, 0, 2}, 1.5f, beside));
    ASSERT_GT(std::abs(beside.x), kWallHalfWidth);
    NavBuildInput open = TestLevel();
    open.Walls.clear();
    ASSERT_TRUE(mesh.Build(open));
    Vec3 on;
    // The same question as before the rebuild, word for word, so an answer remembered from the old
    // surface would come back here. With the wall gone the point lies on the mesh itself and x
    // stays 0.
    ASSERT_TRUE(mesh.NearestPoint({0, 0, 2}, 1.5f, on));
    EXPECT_NEAR(on.x, 0, 1e-3f);
    NavBuildInput broken;
    // A failed build must drop remembered answers as well: the question that just succeeded now
    // finds nothing.
    EXPECT_FALSE(mesh.Build(broken));
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 2}, 1.5f, on));
}

TEST(NavMeshBuild, TurnedWallCutsAlongItsOwnAxis) {
    NavBuildInput in;
    in.Floors.push_back({{0, -0.1f, 0}, {10, 0.1f, 10}, 0});
    in.Walls.push_back({{0, 1, 0}, {0.25f, 1, 5}, 45});
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(in));
    // Ties the builder's sense of yaw to RotateYaw: a wall turned the other way would stand at
    // right angles to this one and leave both points on open floor.
    EXPECT_FALSE(mesh.IsOnMesh(RotateYaw({0, 0, 3}, 45)));
    EXPECT_FALSE(mesh.IsOnMesh(RotateYaw({0, 0, -4}, 45)));
    // Inside the wall if it were not turned. At 45 degrees the point is 3 * sin 45, about 2.1
    // units, from the wall's axis, far beyond its half-width of 0.25.
    EXPECT_TRUE(mesh.IsOnMesh({0, 0, 3}));
    EXPECT_TRUE(mesh.IsOnMesh({3, 0, 0}));
}

// A 4 x 4 box over the middle of the floor; what counts is how much headroom it leaves.
TEST(NavMeshBuild, BoxCutsTheFloorUnlessAnAgentFitsUnderIt) {
    struct Case { const char* name; float bottom, top; bool floorUnderIt; };
    const Case cases[] = {
        {"pillar taller than an agent", 0.0f, 3.0f, false},
        {"low block", 0.0f, 0.5f, false},
        {"beam at head height", 1.0f, 3.0f, false},
        {"beam above an agent", 2.5f, 3.0f, true},
    };
    for (const Case& c : cases) {
        NavBuildInput in;
        in.Floors.push_back({{0, -0.1f, 0}, {10, 0.1f, 10}, 0});
        // Boxes are given by center and half extents: a beam from 1 to 3 has its center at y = 2
        // and a half-height of 1. The floor's top is at 0, so bottom is the headroom.
        in.Walls.push_back({{0, (c.bottom + c.top) / 2, 0}, {2, (c.top - c.bottom) / 2, 2}, 0});
        NavMesh mesh;
        ASSERT_TRUE(mesh.Build(in)) << c.name;
        EXPECT_EQ(mesh.IsOnMesh({0, 0, 0}), c.floorUnderIt) << c.name;
        EXPECT_EQ(mesh.IsOnMesh({1, 0, -1}), c.floorUnderIt) << c.name;
        EXPECT_TRUE(mesh.IsOnMesh({5, 0, 5})) << c.name;
    }
}

TEST(NavMeshBuild, MeshLiesOnTheFloorTop) {
    for (float top : {0.0f, 0.5f, -1.25f}) {
        NavBuildInput in;
        // The center at top - 0.5 with a half-height of 0.5 puts the upper face at top; for -1.25
        // the center is at -1.75.
        in.Floors.push_back({{0, top - 0.5f, 0}, {5, 0.5f, 5}, 0});
        NavMesh mesh;
        ASSERT_TRUE(mesh.Build(in));
        Vec3 out;
        ASSERT_TRUE(mesh.NearestPoint({1, top, 1}, 0.5f, out)) << top;
        EXPECT_NEAR(out.y, top, 0.01f) << top;
    }
}

TEST(NavMeshBuild, BadInputFailsWithMessage) {
    // Each case spoils one thing in a level that otherwise builds, so a failure can be put down to
    // that change.
    auto level = [](auto change) {
        NavBuildInput in = TestLevel();
        change(in);
        return in;
    };
    // NaN makes ordered comparisons false, so a range check that looks for values too small or too
    // large lets it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* name; NavBuildInput input; };
    // Detour polygons hold at most six vertices, hence the refusal of 7. The last case has nothing
    // wrong with its numbers; it fails because no walkable floor is left.
    const Case cases[] = {
        {"no floor", level([](NavBuildInput& in) { in.Floors.clear(); })},
        {"zero cell size", level([](NavBuildInput& in) { in.Params.CellSize = 0; })},
        {"too many verts per polygon", level([](NavBuildInput& in) { in.Params.MaxVertsPerPoly = 7; })},
        {"nan wall", level([nan](NavBuildInput& in) { in.Walls[0].Center.x = nan; })},
        {"negative extent", level([](NavBuildInput& in) { in.Floors[0].HalfExtents.z = -1; })},
        {"huge level", level([](NavBuildInput& in) { in.Floors[0].HalfExtents = {1e5f, 0.1f, 1e5f}; })},
        {"floor buried under a wall", level([](NavBuildInput& in) { in.Walls.push_back({{0, 1, 0}, {11, 1, 11}, 0}); })},
    };
    for (const Case& c : cases) {
        NavMesh mesh;
        std::string error;
        EXPECT_FALSE(mesh.Build(c.input, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(mesh.IsBuilt()) << c.name;
        Vec3 out;
        EXPECT_FALSE(mesh.NearestPoint({-5, 0, 0}, 1, out)) << c.name;
    }
}

TEST(NavMeshBuild, RebuildReplacesTheOldMesh) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(TestLevel()));
    NavBuildInput broken;
    EXPECT_FALSE(mesh.Build(broken));
    // The old mesh is not kept as a fallback when a rebuild fails, so a caller who needs it must
    // keep it elsewhere.
    EXPECT_FALSE(mesh.IsOnMesh({-5, 0, 0}));

    NavBuildInput open = TestLevel();
    open.Walls.clear();
    ASSERT_TRUE(mesh.Build(open));
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.FindPath({-5, 0, 0}, {5, 0, 0}, corners));
    // Start and end alone: the straight line is open now, which the old mesh with its wall would
    // not allow.
    EXPECT_EQ(corners.size(), 2u);
}

// A mesh copied from the cache answers as a fresh build of the same level; a changed level
// is built anew, not served an old mesh.
TEST(NavMeshBuild, CachedBuildIsTheFreshMeshAndAChangedLevelIsBuiltAgain) {
    NavMeshCache cache;
    NavMesh fresh, first, again;
    ASSERT_TRUE(fresh.Build(TestLevel()));
    ASSERT_TRUE(first.Build(TestLevel(), nullptr, &cache));
    // Asks for the level that the build before it left in the cache, so this mesh is the copy that
    // gets compared with the fresh one.
    ASSERT_TRUE(again.Build(TestLevel(), nullptr, &cache));
    std::vector<Vec3> want, got;
    ASSERT_TRUE(fresh.FindPath({-5, 0, 0}, {5, 0, 0}, want));
    ASSERT_TRUE(again.FindPath({-5, 0, 0}, {5, 0, 0}, got));
    EXPECT_EQ(got, want);
    EXPECT_EQ(again.PolygonCount(), fresh.PolygonCount());

    NavBuildInput open = TestLevel();
    open.Walls.clear();
    NavMesh opened;
    ASSERT_TRUE(opened.Build(open, nullptr, &cache));
    ASSERT_TRUE(opened.FindPath({-5, 0, 0}, {5, 0, 0}, got));
    EXPECT_EQ(got.size(), 2u) << "the wall is gone";
    NavBuildInput broken;
    std::string error;
    // The message must come through when the build goes by way of the cache, too.
    EXPECT_FALSE(opened.Build(broken, &error, &cache));
    EXPECT_FALSE(error.empty());
}

// A cache with room for two of these meshes keeps the two used last: the third level pushes out
// the one used longest ago, and that one, asked for again, is built anew.
TEST(NavMeshBuild, AFullCacheLetsTheMeshUsedLongestAgoGo) {
    // Shifting one wall is enough to make a different level while the mesh stays of similar size.
    auto level = [](float wallX) {
        NavBuildInput in = TestLevel();
        in.Walls[0].Center.x = wallX;
        return in;
    };
    const size_t meshBytes = MeshBytes(level(0)).size();
    ASSERT_GT(meshBytes, 0u);
    // Room for two and a half meshes: two fit even if their sizes differ a little, a third does
    // not.
    NavMeshCache cache(meshBytes * 2 + meshBytes / 2);
    // The count is a running total, so a step that leaves it unchanged was served from the cache.
    struct Step { float level; size_t freshBuildsAfter; };
    const Step steps[] = {
        {0, 1}, {-3, 2}, {0, 2},  // both kept; 0 is now the one used last
        {3, 3},                   // -3 goes
        {0, 3}, {3, 3},           // still kept
        {-3, 4},                  // built again, 0 goes
        {0, 5},
    };
    for (const Step& step : steps) {
        NavMeshBuilder::Result r;
        std::string error;
        ASSERT_TRUE(cache.Build(level(step.level), r, error)) << error;
        // MeshBytes builds without the cache, so it gives an independent result and does not raise
        // the count checked below.
        EXPECT_EQ(std::vector<unsigned char>(r.Data, r.Data + r.Size), MeshBytes(level(step.level))) << step.level;
        // The buffer belongs to the caller whether it was built or served from the cache. It is
        // released at each step, so the cache must hand out copies and not its own bytes.
        dtFree(r.Data);
        EXPECT_EQ(cache.FreshBuilds(), step.freshBuildsAfter) << "after level " << step.level;
    }
    cache.Clear();
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(level(3), nullptr, &cache));
    EXPECT_EQ(cache.FreshBuilds(), 6u) << "a cleared cache builds again";
}

// Recast's grids are kept between builds and handed out again unwiped: a build must give the
// same bytes whatever was built before it.
TEST(NavMeshBuild, TheSameLevelBuildsTheSameBytesAfterAnyOtherBuild) {
    auto bytes = [](const NavBuildInput& input) {
        std::string error;
        std::vector<unsigned char> out = MeshBytes(input, NavMeshBuilder::FloorRoute::Auto, &error);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // lambda that returns one.
        EXPECT_FALSE(out.empty()) << error;
        return out;
    };
    NavBuildInput other = TestLevel();
    // A larger floor, a second raised and turned one and six walls at x = -8 to 7, turned by 0 to
    // 75 degrees, leave grids behind that look little like those of the test level.
    other.Floors[0].HalfExtents = {14, 0.1f, 12};
    other.Floors.push_back({{3, 0.4f, -4}, {3, 0.1f, 2}, 20});
    for (int i = 0; i < 6; ++i) other.Walls.push_back({{-8.0f + 3 * i, 1, -7}, {0.6f, 1, 1.5f}, 15.0f * i});
    const std::vector<unsigned char> first = bytes(TestLevel());
    // Failed builds give empty lists, and two of those would compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_NE(bytes(other), first);
    EXPECT_EQ(bytes(TestLevel()), first);
}

// A lone flat floor's walkable field is written directly instead of rasterised: the mesh must
// come out the same, byte for byte, whatever the floor's size, place and height, and levels the
// shortcut does not cover (turned or several floors) must still build as before.
TEST(NavMeshBuild, AWrittenFloorFieldGivesTheRasterisedMesh) {
    auto floor = [](Vec3 center, Vec3 half, float yaw = 0) {
        NavBuildInput in;
        in.Floors.push_back({center, half, yaw});
        return in;
    };
    // Takes the input by value, so the change stays within the one case.
    auto with = [](NavBuildInput in, auto change) {
        change(in);
        return in;
    };
    struct Case { const char* name; NavBuildInput input; };
    // The sizes fit cells of 0.25: a half-width of 0.375 makes three cells, 5.06 makes 40.48 and
    // 5.065 makes 40.52, so the last column falls just under or just over half a cell.
    const Case cases[] = {
        {"the test level", TestLevel()},
        {"open floor", floor({0, -0.1f, 0}, {10, 0.1f, 10})},
        {"off the origin, odd sizes", floor({3.3f, 0.7f, -11.9f}, {7.05f, 0.2f, 3.61f})},
        {"last column under half a cell", floor({0, 0, 0}, {5.06f, 0.1f, 4})},
        {"last column over half a cell", floor({0, 0, 0}, {5.065f, 0.1f, 4})},
        {"top just above a cell", floor({0, 0.0125f, 0}, {4, 0.0125f, 4})},
        {"high floor", floor({-2, 99.5f, 7}, {6, 0.5f, 9})},
        {"below zero", floor({0, -1.75f, 0}, {6, 0.5f, 6})},
        {"three cells wide", floor({0, -0.1f, 0}, {0.375f, 0.1f, 5})},
        {"two cells wide", floor({0, -0.1f, 0}, {0.25f, 0.1f, 5})},
        {"tall agent", with(TestLevel(), [](NavBuildInput& in) { in.Params.AgentHeight = 14.0f; })},
        {"fine cells", with(TestLevel(), [](NavBuildInput& in) { in.Params.CellSize = 0.1f; in.Params.CellHeight = 0.02f; })},
        {"turned floor", floor({0, -0.1f, 0}, {8, 0.1f, 6}, 30)},
        {"two floors", with(TestLevel(), [](NavBuildInput& in) { in.Floors.push_back({{3, 0.4f, -4}, {3, 0.1f, 2}, 0}); })},
        {"floor buried under a wall", with(TestLevel(), [](NavBuildInput& in) { in.Walls.push_back({{0, 1, 0}, {11, 1, 11}, 0}); })},
    };
    for (const Case& c : cases) {
        std::string rasterisedError, writtenError;
        // This route forces rasterising, while Auto below leaves the choice to the builder.
        const auto rasterised = MeshBytes(c.input, NavMeshBuilder::FloorRoute::Rasterised, &rasterisedError);
        const auto written = MeshBytes(c.input, NavMeshBuilder::FloorRoute::Auto, &writtenError);
        EXPECT_EQ(written, rasterised) << c.name;
        // For the buried floor both byte lists may be empty and match trivially; the messages then
        // show that both routes fail for the same reason.
        EXPECT_EQ(writtenError, rasterisedError) << c.name;
    }
}

}  // namespace
