// The drawn fan and the detector.
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/FanRenderer.h"
#include "game/enemies/Vision.h"
#include "game/enemies/VisionDetector2D.h"
#include "game/model/Utils.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// A guard type that only sees: the range and angle the cone and the detector read.
std::shared_ptr<const Vantor::EnemySettings> Sight(float angle, float range) {
    auto s = std::make_shared<Vantor::EnemySettings>();
    s->VisionAngle = angle;
    s->VisionRange = range;
    return s;
}

}  // namespace

namespace enemytest {
namespace {

using Vantor::Vision;
using Vantor::VisionDetector2D;

class VisionTest : public EnemyFixture {
protected:
    Vision* MakeFan(float angle, float range, int precision, Vec3 at = {}, float yaw = 0) {
        Node* n = world.ActiveScene().CreateRoot("Fan");
        n->localPosition = at;
        n->localYaw = yaw;
        auto* v = n->AddComponent<Vision>();
        v->settings = Sight(angle, range);
        v->precision = precision;
        v->obstacle_mask = engine::Layers::Mask(engine::Layers::Wall);
        return v;
    }
};

// A 30 degree fan at precision 60 has a step of 0.5 degrees. From -15 to 15 that makes 61 arc
// vertices, plus the apex at index 0, 62 in all, with 60 triangles between neighbouring arc
// vertices.
TEST_F(VisionTest, DefaultFanHasTheDocumentedLayout) {
    BuildLevel({});
    Vision* v = MakeFan(30, 3, 60);
    Step();
    const engine::FanRenderer* fan = v->Renderer();
    ASSERT_EQ(fan->Vertices().size(), 62u);
    ASSERT_EQ(fan->triangles.size(), 60u * 3);
    EXPECT_EQ(fan->Vertices()[0], (Vec3{0, 0, 0}));
    for (int k = 1; k <= 60; ++k) {
        const int* t = &fan->triangles[(k - 1) * 3];
        EXPECT_EQ(t[0], 0);
        // The higher arc index comes before the lower one, which fixes the winding; swapping them
        // would turn the triangles over.
        EXPECT_EQ(t[1], k + 1);
        EXPECT_EQ(t[2], k);
    }
    // The first arc vertex lies 15 degrees to the right (+x when facing +z), the middle one ahead.
    Vec3 first = fan->Vertices()[1];
    // The angle is measured from the +x axis here, so 15 degrees off straight ahead becomes 90 -
    // 15 = 75. That gives x of about 0.78 and z of about 2.90 at range 3.
    EXPECT_NEAR(first.x, std::cos(75 * engine::kDeg2Rad) * 3, 1e-4);
    EXPECT_NEAR(first.z, std::sin(75 * engine::kDeg2Rad) * 3, 1e-4);
    // Arc vertex n lies at -15 + (n - 1) * 0.5 degrees, so number 31 is at 0, straight ahead. The
    // wall tests below read the same vertex as the middle of the fan.
    EXPECT_NEAR(fan->Vertices()[31].x, 0, 1e-4);
    EXPECT_NEAR(fan->Vertices()[31].z, 3, 1e-4);
}

// Half the angle is rounded to a whole degree, with ties going to the even number. The step is the
// full angle divided by the precision, kept between 0.01 and the rounded half.
TEST_F(VisionTest, HalfOpeningRoundsToEvenAndTheStepIsClamped) {
    struct Case {
        float angle;
        int precision;
        float firstAngle;
        size_t arcVertices;
    };
    BuildLevel({});
    // For 45 degrees at precision 60, the arc starts at -22 and advances by 0.75. After 58 steps
    // it is at 21.5, and one more would pass 22, so there are 59 vertices and the last one stops
    // short of the edge.
    for (const Case& c : std::vector<Case>{{30, 60, -15, 61},
                                           {45, 60, -22, 59},   // 22.5 -> 22, step 0.75
                                           {25, 50, -12, 49},   // 12.5 -> 12, step 0.5
                                           {30, 1, -15, 3},     // step 30 clamped to the half, 15
                                           {3, 1000, -2, 401}}) {  // 1.5 -> 2, step 0.003 clamped to 0.01
        Vision* v = MakeFan(c.angle, 5, c.precision);
        Step();
        SCOPED_TRACE(testing::Message() << c.angle << " / " << c.precision);
        ASSERT_FALSE(v->Angles().empty());
        EXPECT_EQ(v->Angles().front(), c.firstAngle);
        // Adding a small step hundreds of times gathers rounding error, so the last vertex may
        // just fall in or out; a difference of one is accepted.
        EXPECT_NEAR(static_cast<double>(v->Angles().size()), static_cast<double>(c.arcVertices), 1.0);
        EXPECT_LE(v->Angles().back(), -c.firstAngle + 1e-3f);
        EXPECT_EQ(v->Renderer()->Vertices().size(), v->Angles().size() + 1);
        EXPECT_EQ(v->Renderer()->triangles.size(), (v->Angles().size() - 1) * 3);
        // Removes the fan before the next row, so that fans do not pile up in the world.
        world.DestroyImmediate(&v->node());
    }
}

// The edge rays pass the wall because, at 15 degrees, a ray is already 0.80 to the side when it
// reaches z 3, while the wall extends only 0.5 to each side.
TEST_F(VisionTest, FanIsCutByWallsAtMostOncePerRefreshIntoTheSameBuffer) {
    // A wall 3 ahead, 1 wide: the middle of the fan ends on its near face, the edges pass it.
    BuildLevel({{{0, 1, 3.5f}, {1, 2, 1}}});
    Vision* v = MakeFan(30, 6, 60);
    v->refresh_rate = 0.25f;
    Step();
    const engine::FanRenderer* fan = v->Renderer();
    // Kept to show at the end that refreshes rewrite the same memory. The address would change if
    // a refresh swapped in a new buffer.
    const Vec3* buffer = fan->Vertices().data();
    EXPECT_NEAR(fan->Vertices()[31].z, 6, 1e-4) << "built at full range";
    auto middle = [&] { return fan->Vertices()[31].z; };
    ASSERT_TRUE(StepUntil([&] { return middle() < 5; }, 0.3f));
    // Marks the frame in which the cut first shows; the interval to the next refresh is measured
    // from here.
    const double cut = engine::Time::time;
    EXPECT_NEAR(middle(), 3.0f, 0.02f);
    EXPECT_NEAR(fan->Vertices()[1].Length(), 6.0f, 1e-3);  // 15 degrees off: passes the wall's edge

    // The wall goes; the fan opens again at the next refresh, not before.
    world.DestroyImmediate(world.FindDeep("Wall_0"));
    ASSERT_TRUE(StepUntil([&] { return middle() > 5; }, 0.5f));
    EXPECT_GE(engine::Time::time - cut, 0.25 - 1e-6);
    // The refresh interval of 0.25 s is 15 frames. Up to two more are allowed, as a refresh can
    // only land on a whole frame.
    EXPECT_LE(engine::Time::time - cut, 0.25 + 2 * kDt);
    EXPECT_EQ(fan->Vertices().data(), buffer);
    EXPECT_EQ(fan->Vertices().size(), 62u);
}

// Nothing reads the fan for a while: when it is read, it shows the cut of the last refresh,
// made where the guard stood then, not where it stands now.
TEST_F(VisionTest, FanReadLateIsCutWhereTheGuardStoodAtTheLastRefresh) {
    BuildLevel({{{0, 1, 3.5f}, {1, 2, 1}}});  // a wall 3 ahead
    Vision* v = MakeFan(30, 6, 60);
    v->refresh_rate = 0.25f;
    Step(20);  // past a refresh, unread
    v->refresh_rate = 1e9f;  // no refresh from here on
    v->node().SetYaw(180);  // turned away from the wall
    Step(2);
    // The guard now faces away from the wall, so a cut made from its present direction would show
    // the full 6. A value of 3 shows that the pose of the last refresh was used.
    EXPECT_NEAR(v->Renderer()->Vertices()[31].z, 3.0f, 0.02f);
}

TEST_F(VisionTest, FanTurnsWithTheGuard) {
    BuildLevel({{{3.5f, 1, 0}, {1, 2, 4}}});  // a wall to the guard's right
    Vision* v = MakeFan(30, 6, 60, {0, 0, 0}, 90);  // facing +x
    Step(2);
    // Vertices are in the node's own space: the wall's near face at world x 3 appears as z 3,
    // because the node is turned by 90 degrees.
    EXPECT_NEAR(v->Renderer()->Vertices()[31].z, 3.0f, 0.02f);  // local forward is cut
}

// The same setting of 45 is used in two ways. The fan splits it into two halves of 22.5 and rounds
// them to 22, while the detector allows the full 45 to each side, so a Vantor at 30 degrees is
// detected outside the drawn fan.
TEST_F(VisionTest, GuardWithVisionAngle45DrawsPlusMinus22ButDetectsUpTo45) {
    BuildLevel({});
    auto settings = GuardSettings();
    settings->VisionAngle = 45;
    settings->VisionRange = 6;
    auto* e = SpawnGuard(settings, {0, 0, 0}, 0);
    // Parked behind the guard and beyond its range of 6, so that nothing is detected while the fan
    // is being checked.
    MakeVantor({0, 0, -10});
    Step();
    EXPECT_EQ(e->visionVisual->Angles().front(), -22.0f);
    EXPECT_LE(e->visionVisual->Angles().back(), 22.0f);

    struct Case {
        float angle;
        bool seen;
    };
    // Freeze the guard: detection only is under test, not the chase it would start.
    e->animator->SetEnabled(false);
    e->movingComponent->Stop();
    Step();
    // Read after the guard has been stopped, since it may have turned in the frames before; the
    // angles below are relative to where it really faces.
    float yaw = e->node().Yaw();
    for (const Case& c : std::vector<Case>{{0, true}, {30, true}, {-44, true}, {44.5f, true}, {46, false}, {-60, false}}) {
        // A distance of 4 is well inside the range of 6, so the angle alone decides the outcome.
        vantor->node().SetPosition(engine::YawToDirection(yaw + c.angle) * 4.0f + e->node().Position());
        Step();
        EXPECT_EQ(e->visionDetector->IsDetecting(), c.seen) << c.angle;
    }
}

TEST_F(VisionTest, CalmAndAlertedFansDifferInBrightnessAndOutline) {
    BuildLevel({});
    auto* e = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
    Step();
    const engine::FanRenderer* fan = e->visionVisual->Renderer();
    // Weighs the channels by how bright they look and multiplies by alpha, so a more opaque fill
    // counts as a difference too.
    auto luminance = [](engine::Color c) { return (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * c.a; };
    // Copies, not references: SetAlerted changes the renderer in place, and the calm look has to
    // survive for comparison.
    engine::Color calmFill = fan->fill, calmOutline = fan->outline;
    float calmWidth = fan->outlineWidth;
    e->visionVisual->SetAlerted(true);
    EXPECT_GT(std::abs(luminance(fan->fill) - luminance(calmFill)), 0.05f);
    EXPECT_NE(fan->outline, calmOutline);
    EXPECT_GT(fan->outlineWidth, calmWidth);
    e->visionVisual->SetAlerted(false);
    EXPECT_EQ(fan->fill, calmFill);
    EXPECT_EQ(fan->outlineWidth, calmWidth);
}

TEST_F(VisionTest, SectorAndSightEdges) {
    BuildLevel({{{0, 1, 6}, {4, 2, 1}}});  // a wall 5.5 ahead
    Node* eye = world.ActiveScene().CreateRoot("Eye");
    Node* target = world.ActiveScene().CreateRoot("Target");
    // Moves the target and asks whether it lies within 3 units and 90 degrees to either side of
    // the eye, which faces +z. The range limit is inclusive and the angle limit is not: (0, 3)
    // passes and (3, 0) fails, while (2.9, 0.1), at about 88 degrees, passes.
    auto at = [&](Vec3 p) {
        target->SetPosition(p);
        return Vantor::Utils::IsInRange2D(*target, *eye, 3, 90);
    };
    EXPECT_TRUE(at({0, 0, 3}));    // exactly at the range
    EXPECT_FALSE(at({0, 0, 3.01f}));
    EXPECT_FALSE(at({3, 0, 0}));   // exactly at the angle
    EXPECT_TRUE(at({2.9f, 0, 0.1f}));
    EXPECT_FALSE(at({0, 0, -1}));

    MakeVantor({0, 0, 4});
    // Looks from a changing point towards the fixed place of the Vantor, up to 10 units. The wall
    // fills z 5.5 to 6.5, so it blocks the view from z 9, and z 4.2 lies inside the Vantor's
    // circle of radius 0.45.
    auto visible = [&](Vec3 from) { return Vantor::Utils::IsVisible(from, {0, 0, 4}, "Player", 10); };
    EXPECT_TRUE(visible({0, 0, 0}));
    EXPECT_FALSE(visible({0, 0, 4.2f})) << "the ray starts inside the target";
    EXPECT_FALSE(visible({0, 0, 9})) << "behind the wall";
    // A bullet in flight does not hide the target; another character does.
    Node* bullet = world.ActiveScene().CreateRoot("BulletLike");
    bullet->layer = engine::Layers::Bullet;
    bullet->localPosition = {0, 0, 2};
    bullet->AddComponent<engine::Collider>()->isTrigger = true;
    Step();
    EXPECT_TRUE(visible({0, 0, 0}));
    world.DestroyImmediate(bullet);
    SpawnHostage({0, 0, 2});
    Step();
    EXPECT_FALSE(visible({0, 0, 0}));
}

class DetectorTest : public EnemyFixture {
protected:
    VisionDetector2D* detector = nullptr;
    int started = 0, finished = 0;
    std::vector<Node*> payloads;

    void SetUpDetector(Vec3 at, float yaw) {
        Node* n = world.ActiveScene().CreateRoot("Eye");
        n->localPosition = at;
        n->localYaw = yaw;
        detector = n->AddComponent<VisionDetector2D>();
        detector->settings = Sight(40, 6);
        detector->DetectionStarted.Subscribe(this, "s", [this](Node* v) {
            ++started;
            payloads.push_back(v);
        });
        detector->DetectionFinished.Subscribe(this, "f", [this](Node* v) {
            ++finished;
            payloads.push_back(v);
        });
    }
    Vantor::HostageController* FollowingHostage(Vec3 at, const std::string& name) {
        auto* h = SpawnHostage(at, name);
        vantor->hostageContainer->Hostages.push_back(h);
        return h;
    }
};

// Both targets lie straight ahead and within range, so both pass the sector check; the hostage at
// 2.5 then blocks the line to the Vantor at 5. That is why the log has two range lines but a
// single detection.
TEST_F(DetectorTest, AFollowingHostageHidesTheVantorButIsItselfDetected) {
    BuildLevel({});
    MakeVantor({0, 0, 5});
    SetUpDetector({0, 0, 0}, 0);
    FollowingHostage({0, 0, 2.5f}, "Hostage_0");
    Step();
    EXPECT_EQ(started, 1);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0], &vantor->node());  // always the Vantor's node
    EXPECT_EQ(LogCount("Target Vantor in range2d"), 1);
    EXPECT_EQ(LogCount("Target Hostage_0 in range2d"), 1);
    EXPECT_EQ(LogCount("VisionDetector2D on Eye detected Hostage_0"), 1);
    EXPECT_EQ(LogCount("VisionDetector2D on Eye detected Vantor"), 0);
}

// At (1, 3) and (-1, 3) the targets are about 18 degrees to either side, so neither hides the
// other. The detected lines are written every frame, three for three frames, while the start event
// is raised once.
TEST_F(DetectorTest, SeeingTwoTargetsStartsOneDetectionThatEndsWhenBothAreGone) {
    BuildLevel({{{0, 1, -4}, {6, 2, 1}}});
    MakeVantor({1, 0, 3});
    SetUpDetector({0, 0, 0}, 0);
    FollowingHostage({-1, 0, 3}, "Hostage_0");
    Step(3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(LogCount("VisionDetector2D on Eye detected Vantor"), 3);
    EXPECT_EQ(LogCount("VisionDetector2D on Eye detected Hostage_0"), 3);

    vantor->node().SetPosition({0, 0, -6});  // behind the wall, behind the eye
    Step();
    EXPECT_EQ(finished, 0);  // the hostage is still seen
    // At z 7 the hostage is past the range of 6. It was the last target in view, so this is what
    // ends the detection.
    vantor->hostageContainer->Hostages.front()->movingComponent->WarpToPosition({0, 0, 7});  // out of range
    Step();
    EXPECT_EQ(finished, 1);
    Step(2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
}

// Switching the node off ends the detection inside the SetActive call, without a frame. It is then
// switched on and off again with no step between, so no new detection can begin and no second end
// may be reported.
TEST_F(DetectorTest, DisablingADetectionEndsItWithALogLine) {
    BuildLevel({});
    MakeVantor({0, 0, 3});
    SetUpDetector({0, 0, 0}, 0);
    Step();
    ASSERT_TRUE(detector->IsDetecting());
    detector->node().SetActive(false);
    EXPECT_FALSE(detector->IsDetecting());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(payloads.back(), &vantor->node());
    EXPECT_EQ(LogCount("VisionDetector2D on Eye: detection of Vantor finished, the detector was disabled"), 1);
    detector->node().SetActive(true);
    detector->node().SetActive(false);  // nothing running: nothing to end
    EXPECT_EQ(finished, 1);
}

// Two frames give two range lines, because the sector check goes by position and ignores the
// collider. The visibility check needs the collider, so switching it off is enough to end the
// detection.
TEST_F(DetectorTest, ADeadVantorIsNoLongerSeenOnceItsCollidersAreOff) {
    BuildLevel({});
    MakeVantor({0, 0, 3});
    SetUpDetector({0, 0, 0}, 0);
    Step();
    ASSERT_EQ(started, 1);
    vantor->node().GetComponent<engine::Collider>()->SetEnabled(false);
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(LogCount("Target Vantor in range2d"), 2);  // still in the sector, just not visible
}

}  // namespace
}  // namespace enemytest
