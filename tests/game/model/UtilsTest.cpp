// The spatial helpers, the counting routine and the deep search.
#include "game/model/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ScreenSize.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "game/stage/DynamicCameraLimit.h"
#include "game/model/Extensions.h"
#include "game/model/MainUtils.h"

namespace {

using engine::Vec3;
using Vantor::Utils;

// ---- grid and distances ----

struct GridCase {
    float in;
    float out;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.in << " -> " << c.out; }

class AlignTest : public ::testing::TestWithParam<GridCase> {};

// The results are whole numbers that a float holds exactly, so they are compared without a
// tolerance.
TEST_P(AlignTest, RoundsEachCoordinateHalvesAwayFromZero) {
    const float v = GetParam().in, want = GetParam().out;
    Vec3 p = Utils::AlignPositionToGrid({v, v, v});
    EXPECT_EQ(p.x, want);
    EXPECT_EQ(p.y, want);
    EXPECT_EQ(p.z, want);
}

// The halves tell this rounding from others: adding 0.5 and taking the floor would turn -0.5 into
// 0, and rounding halves to even would turn 2.5 into 2.
INSTANTIATE_TEST_SUITE_P(Table, AlignTest,
                         ::testing::Values(GridCase{0.5f, 1}, GridCase{-0.5f, -1}, GridCase{0.49f, 0}, GridCase{-0.49f, 0},
                                           GridCase{2.5f, 3}, GridCase{-2.5f, -3}, GridCase{3.0f, 3},
                                           GridCase{-7.51f, -8}));

TEST(UtilsTest, AlignMixedPointFromTheRules) {
    Vec3 p = Utils::AlignPositionToGrid({0.5f, 0, -0.5f});
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, -1.0f);
}

TEST(UtilsTest, DistancesIgnoreHeight) {
    // The differences are 3 in x and 4 in z, so 9 + 16 = 25. Counting the height of 50 would add
    // 2500.
    EXPECT_FLOAT_EQ(Utils::GetSqrDistance2D({1, 0, 2}, {4, 50, 6}), 25.0f);
    EXPECT_FLOAT_EQ(Utils::GetDistance2D({1, 0, 2}, {4, -50, 6}), 5.0f);
    EXPECT_FLOAT_EQ(Utils::GetDistance2D({3, 0, 3}, {3, 9, 3}), 0.0f);
}

// ---- mesh points ----

// A 20 x 20 floor with its top at y = 0.3, so heights on and off the mesh differ.
class NavPointTest : public ::testing::Test {
protected:
    engine::World world;
    // A failed ASSERT leaves only this helper, and the calling test runs on. A mesh must not
    // outlast its test, because others here expect none before they call Build.
    void Build() {
        engine::NavBuildInput in;
        // The first triple is the centre and the second the half sizes: the top is at 0.2 + 0.1 =
        // 0.3, and x and z run from -10 to 10.
        in.Floors.push_back({{0, 0.2f, 0}, {10, 0.1f, 10}, 0});
        std::string error;
        ASSERT_TRUE(engine::Navigation::Get().Build(in, &error)) << error;
    }
};

TEST_F(NavPointTest, NearestPointIsFlattenedToGroundHeight) {
    Build();
    Vec3 out{9, 9, 9};
    // The query point is 0.7 above the floor's top, inside the reach of 1. The result has y at
    // exactly 0, not the mesh height of 0.3.
    ASSERT_TRUE(Utils::NearestPointOnNavMesh({2, 1, -3}, 1.0f, out));
    EXPECT_NEAR(out.x, 2, 0.05f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_NEAR(out.z, -3, 0.05f);
}

TEST_F(NavPointTest, NearestPointFailsBeyondItsDistanceAndWithoutAMesh) {
    // The nines show that a failed search overwrites the result with zeros and does not leave the
    // old value.
    Vec3 out{9, 9, 9};
    EXPECT_FALSE(Utils::NearestPointOnNavMesh({0, 0.3f, 0}, 1.0f, out)) << "no mesh yet";
    EXPECT_EQ(out, (Vec3{0, 0, 0}));
    Build();
    out = {9, 9, 9};
    // The floor ends at x = 10, so this point is 4 away with a reach of only 1.
    EXPECT_FALSE(Utils::NearestPointOnNavMesh({14, 0.3f, 0}, 1.0f, out));
    EXPECT_EQ(out, (Vec3{0, 0, 0}));
}

TEST_F(NavPointTest, RandomPointKeepsTheMeshHeightAndStaysWithinRange) {
    Build();
    // A fixed seed makes the fifty draws the same on each run, so a failure can be repeated.
    engine::Random::Seed(3);
    const Vec3 center{3, 0.3f, 3};
    for (int i = 0; i < 50; ++i) {
        Vec3 out;
        ASSERT_TRUE(Utils::RandomPointOnNavMesh(center, 4.0f, out));
        EXPECT_NEAR(out.y, 0.3f, 0.1f) << "all three coordinates kept";
        // The sample lies within the range of the centre, the point within the range of the sample.
        EXPECT_LE(Utils::GetDistance2D(out, center), 8.0f + 1e-3f);
        EXPECT_TRUE(engine::Navigation::Get().IsOnMesh(out));
    }
}

TEST_F(NavPointTest, RandomPointFailsFarFromTheMeshAndWithoutOne) {
    Vec3 out{9, 9, 9};
    EXPECT_FALSE(Utils::RandomPointOnNavMesh({0, 0.3f, 0}, 5.0f, out));
    EXPECT_EQ(out, (Vec3{0, 0, 0}));
    Build();
    out = {9, 9, 9};
    // The nearest corner is (10, 10), about 42 away, far more than the 2 + 2 that sample and
    // search can cover together.
    EXPECT_FALSE(Utils::RandomPointOnNavMesh({40, 0.3f, 40}, 2.0f, out));
    EXPECT_EQ(out, (Vec3{0, 0, 0}));
}

// ---- the counting routine ----

struct Host : engine::Component {};

// Runs the routine in a world of its own and returns each value it passed on, in order. One step
// is taken before the routine starts, so it begins in a world that has already had a frame.
std::vector<float> Count(float from, float to, float time, float dt) {
    engine::World world;
    auto* host = world.ActiveScene().CreateRoot("Host")->AddComponent<Host>();
    std::vector<float> calls;
    world.Step(dt);
    host->StartRoutine(Vantor::MainUtils::Iterate(from, to, time, [&](float v) { calls.push_back(v); }));
    // The ten extra frames leave room for the closing call, even when the division rounds down.
    // They would also expose a routine that goes on calling after its end.
    for (int i = 0; i < static_cast<int>(time / dt) + 10; ++i) world.Step(dt);
    return calls;
}

TEST(IterateTest, FirstCallPassesFromAndTheLastExactlyTo) {
    std::vector<float> calls = Count(0, 100, 1, 1.0f / 60);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), 0.0f);
    // Compared exactly, so the closing call has to pass the end value itself and not a sum of
    // steps that comes close to it.
    EXPECT_EQ(calls.back(), 100.0f);
    // Strict growth also rules out passing the end value twice.
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i], calls[i - 1]);
    // One call per frame for a second at 60 Hz, then the closing one.
    EXPECT_NEAR(static_cast<double>(calls.size()), 62.0, 1.0);
}

TEST(IterateTest, CountsDownToo) {
    std::vector<float> calls = Count(180, 0, 0.8f, 1.0f / 60);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), 180.0f);
    EXPECT_EQ(calls.back(), 0.0f);
    // A linear count falls by 180 / 48 = 3.75 a frame, so the second value is still near 176.
    EXPECT_GT(calls[1], 170.0f);
}

// ---- deep search ----

TEST(FindDeepTest, SearchesDepthFirstInChildOrder) {
    engine::World world;
    engine::Node* root = world.ActiveScene().CreateRoot("Root");
    engine::Node* a = root->CreateChild("A");
    // This target lies three levels down under A. A breadth-first search would return the one
    // directly under the root instead.
    engine::Node* deep = a->CreateChild("B")->CreateChild("Target");
    root->CreateChild("Target");  // shallower, but after A in child order
    EXPECT_EQ(Vantor::Extensions::FindDeep(root, "Target"), deep);
    EXPECT_EQ(Vantor::Extensions::FindDeep(root, "A"), a);
    EXPECT_EQ(Vantor::Extensions::FindDeep(root, "Root"), nullptr) << "only below the node";
    EXPECT_EQ(Vantor::Extensions::FindDeep(root, "Missing"), nullptr);
    EXPECT_EQ(Vantor::Extensions::FindDeep(nullptr, "A"), nullptr);
}

TEST(DynamicCameraLimitTest, BoxWidensOnScreensNarrowerThanTheDesign) {
    engine::World world;
    engine::Node* n = world.PersistentScene().CreateRoot("Camera");
    auto* box = n->AddComponent<engine::Collider>();
    box->size = {5, 2, 3};
    auto* limit = n->AddComponent<Vantor::DynamicCameraLimit>();
    limit->box = box;
    limit->defaultAspect = 9.0f / 16.0f;
    struct Case {
        float w, h, expected;
    };
    // The width is 1.41 times the default aspect over the actual one. At 540 x 1170 that is 0.5625
    // / 0.4615, giving about 1.72; the square screen gives about 0.79, so the box also shrinks on
    // wider screens.
    for (Case c : {Case{540, 960, 1.41f}, Case{540, 1170, 1.41f * (9.0f / 16.0f) / (540.0f / 1170.0f)},
                   Case{960, 960, 1.41f * 9.0f / 16.0f}}) {
        // The sizes follow one another in the same world, so the width has to be worked out from
        // 1.41 each time. Scaling the previous width would carry one case into the next.
        world.Get<engine::ScreenSize>().size = {c.w, c.h};
        world.Step(1.0f / 60);
        EXPECT_NEAR(box->size.x, c.expected, 1e-4) << c.w << "x" << c.h;
        EXPECT_EQ(box->size.y, 2);  // the other sizes stay
        EXPECT_EQ(box->size.z, 3);
    }
}

// The screen's size belongs to the run: a square window in one world leaves the next run at the
// design size (in-process tests and a browser page run many worlds one after another).
TEST(DynamicCameraLimitTest, EachWorldStartsAtTheDesignScreen) {
    for (int run = 0; run < 2; ++run) {
        engine::World world;
        engine::Node* n = world.PersistentScene().CreateRoot("Camera");
        auto* box = n->AddComponent<engine::Collider>();
        auto* limit = n->AddComponent<Vantor::DynamicCameraLimit>();
        limit->box = box;
        world.Step(1.0f / 60);
        EXPECT_NEAR(box->size.x, 1.41f, 1e-4) << "run " << run;
        // Set after the check, so it can only affect the second run, which fails if the size is
        // shared between worlds.
        world.Get<engine::ScreenSize>().size = {960, 960};
    }
}

}  // namespace
