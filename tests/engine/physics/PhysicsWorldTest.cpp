/*
 * Drives PhysicsWorld directly, without nodes or components: a collider is made from a
 * description, a position and a yaw in degrees, and is addressed by its id from then on. Ray and
 * overlap queries see a create, move, switch or destroy at once, while contacts are found by Step
 * and read from NewContacts afterwards. Ray expectations sit in a table that one parameterised
 * test runs row by row; placement, overlaps and contacts have tests of their own. Each test works
 * on a fresh world, so ids and contacts do not carry over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Layers are bit positions in a query mask: layer 8 is selected by 1u << 8, which is 256. Valid
// ones run from 0 to 31.
constexpr int kWallLayer = 8;
constexpr int kCharacterLayer = 9;
constexpr uint32_t kAll = 0xffffffffu;

// Sizes are half extents, so {1, 1, 1} placed at z = 5 spans z from 4 to 6.
ColliderDesc WallBox(Vec3 halfExtents, int layer = kWallLayer) {
    ColliderDesc d = ColliderDesc::Box(halfExtents);
    d.IsStatic = true;
    d.Layer = layer;
    return d;
}

// The trigger flag decides whether contacts are reported: a pair needs at least one trigger,
// whereas rays hit solids and triggers alike.
ColliderDesc MovingCircle(float radius, bool trigger) {
    ColliderDesc d = ColliderDesc::Circle(radius);
    d.IsTrigger = trigger;
    d.Layer = kCharacterLayer;
    return d;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// ---------------------------------------------------------------- rays

struct Placed {
    ColliderDesc Desc;
    Vec3 Position;
    float Yaw = 0;
};

// The rows below fill these fields by position, so a field that is moved or inserted here shifts
// the meaning of each row.
struct RayCase {
    std::string Name;
    std::vector<Placed> Colliders;
    Vec3 Origin;
    Vec3 Direction;
    float Length;
    uint32_t Mask;
    int ExpectedIndex;  // into Colliders; -1 for no hit
    // Measured from the origin to the surface, not to the centre. In rows that expect no hit this
    // and the normal are not read.
    float ExpectedDistance;
    Vec3 ExpectedNormal;
};

// Works on its own copy, so a description can be wrapped inside a table row.
ColliderDesc Offset(ColliderDesc d, Vec3 offset) {
    d.Offset = offset;
    return d;
}

// Distances follow from the shapes. A box at z = 5 with half extent 1 has its near face at z = 4,
// so a ray from 0 travels 4, one from 0.5 travels 3.5, and one of length 3.9 falls short. In the
// 45 degree row the box's middle line is crossed at z = -1.41421; its half thickness 0.2, cut at a
// slant, measures 0.2 * 1.41421 = 0.28284 along the ray, so the distance from z = 5 is 6.13137.
const std::vector<RayCase>& RayCases() {
    static const std::vector<RayCase> cases = {
        {"HitsNearerOfTwoBoxes",
         {{WallBox({1, 1, 1}), {0, 0, 10}}, {WallBox({1, 1, 1}), {0, 0, 5}}},
         {0, 0.3f, 0}, {0, 0, 1}, 20, kAll, 1, 4, {0, 0, -1}},
        {"MaskSkipsNearerLayer",
         {{WallBox({1, 1, 1}, 3), {0, 0, 5}}, {WallBox({1, 1, 1}), {0, 0, 10}}},
         {0, 0, 0}, {0, 0, 1}, 20, 1u << kWallLayer, 1, 9, {0, 0, -1}},
        {"StartInsideBoxReportsNextOne",
         {{WallBox({1, 1, 1}), {0, 0, 0}}, {WallBox({1, 1, 1}), {0, 0, 5}}},
         {0, 0, 0.5f}, {0, 0, 1}, 20, kAll, 1, 3.5f, {0, 0, -1}},
        {"StartInsideCircleReportsNextOne",
         {{MovingCircle(1, false), {0, 0, 0}}, {MovingCircle(1, false), {0, 0, 5}}},
         {0, 0, 0.5f}, {0, 0, 1}, 20, kAll, 1, 3.5f, {0, 0, -1}},
        {"StartOnBoxFaceIsInside",
         {{WallBox({1, 1, 1}), {0, 0, 0}}},
         {0, 0, -1}, {0, 0, 1}, 20, kAll, -1, 0, {}},
        {"StartOnCircleRimIsInside",
         {{MovingCircle(1, false), {0, 0, 0}}},
         {0, 0, -1}, {0, 0, 1}, 20, kAll, -1, 0, {}},
        {"TooShortMisses",
         {{WallBox({1, 1, 1}), {0, 0, 5}}},
         {0, 0, 0}, {0, 0, 1}, 3.9f, kAll, -1, 0, {}},
        {"DirectionIsFlattenedAndNormalised",
         {{WallBox({1, 1, 1}), {5, 0, 0}}},
         {0, 0, 0}, {3, 7, 0}, 20, kAll, 0, 4, {-1, 0, 0}},
        {"TriggersAreReported",
         {{MovingCircle(0.5f, true), {-3, 0, 0}}},
         {0, 0, 0}, {-1, 0, 0}, 10, kAll, 0, 2.5f, {1, 0, 0}},
        // Long along x, turned 90: the offset (3, 0, 0) lands at z = -3, the box spans z -5..-1.
        {"RotatedOffsetBox",
         {{Offset(WallBox({2, 1, 0.5f}), {3, 0, 0}), {0, 0, 0}, 90}},
         {0, 0, -10}, {0, 0, 1}, 20, kAll, 0, 5, {0, 0, -1}},
        // Long axis along (1, -1) after yaw 45; the ray down x = 1.414 meets it near z = -1.414.
        {"RotatedBox45",
         {{WallBox({3, 1, 0.2f}), {0, 0, 0}, 45}},
         {1.41421f, 0, 5}, {0, 0, -1}, 20, kAll, 0, 5 + 1.41421f - 0.28284f, {0.70711f, 0, 0.70711f}},
    };
    return cases;
}

// GoogleTest finds this through the argument's namespace, so it must stay beside RayCase; a
// failing row is then printed by its name instead of its bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.Name; }

class RayTableTest : public testing::TestWithParam<RayCase> {};

TEST_P(RayTableTest, RaycastFirstFindsExpectedCollider) {
    const RayCase& c = GetParam();
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    // Ids are collected in row order, which lets ExpectedIndex pick the right one.
    for (const Placed& p : c.Colliders) ids.push_back(world.Create(p.Desc, p.Position, p.Yaw));

    RayHit hit;
    bool found = world.RaycastFirst(c.Origin, c.Direction, c.Length, c.Mask, hit);
    // Must stop the test on a mismatch, because hit holds a result only when something was found.
    ASSERT_EQ(found, c.ExpectedIndex >= 0);
    if (!found) return;
    EXPECT_EQ(hit.Collider, ids[c.ExpectedIndex]);
    EXPECT_NEAR(hit.Distance, c.ExpectedDistance, 1e-3f);
    ExpectNear(hit.Normal, c.ExpectedNormal);
    // The ray runs flat at the height of its origin, whatever the y of the direction.
    EXPECT_FLOAT_EQ(hit.Point.y, c.Origin.y);
    // Repeats the flattening expected of the world: (3, 7, 0) becomes (1, 0, 0), so the point lies
    // hit.Distance along x.
    Vec3 flat = Vec3{c.Direction.x, 0, c.Direction.z}.Normalized();
    ExpectNear(hit.Point, c.Origin + flat * hit.Distance);

    // RaycastAll agrees on the nearest hit.
    std::vector<RayHit> all = world.RaycastAll(c.Origin, c.Direction, c.Length, c.Mask);
    // Guards front(), which is undefined on an empty vector.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().Collider, hit.Collider);
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rays, RayTableTest, testing::ValuesIn(RayCases()),
                         [](const auto& info) { return info.param.Name; });

class RayWorldTest : public testing::Test {
protected:
    PhysicsWorld world;
};

TEST_F(RayWorldTest, RaycastAllIsSortedAndSkipsTheColliderAroundTheOrigin) {
    // Made in a scrambled order so the tree's report order differs from distance order.
    constexpr int kCount = 12;
    // Only the addresses matter: each collider carries a pointer to its own element, which the hit
    // must hand back.
    int tags[kCount] = {};
    ColliderId ids[kCount];
    for (int k = 0; k < kCount; ++k) {
        // 5 and 12 share no factor, so the order 0, 5, 10, 3, 8, 1, 6, 11, 4, 9, 2, 7 visits each
        // index once.
        int i = (k * 5) % kCount;
        // Circles and boxes alternate, yet both reach half a unit towards the origin, so one
        // distance formula serves the two shapes.
        ColliderDesc d = i % 2 ? MovingCircle(0.5f, true) : WallBox({0.5f, 1, 0.5f});
        d.UserData = &tags[i];
        ids[i] = world.Create(d, {0, 0, 3.0f * i}, 0);
    }
    std::vector<RayHit> hits = world.RaycastAll({0, 1, 0}, {0, 0, 1}, 100, kAll);
    ASSERT_EQ(hits.size(), kCount - 1u);  // the first box holds the origin
    // Index 0 is the skipped box, so collider i is found at hits[i - 1]; for i = 4 the distance is
    // 12 - 0.5 = 11.5.
    for (int i = 1; i < kCount; ++i) {
        const RayHit& hit = hits[i - 1];
        EXPECT_EQ(hit.Collider, ids[i]);
        EXPECT_EQ(hit.UserData, &tags[i]);
        EXPECT_NEAR(hit.Distance, 3.0f * i - 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(hit.Point.y, 1.0f);
    }
}

// No Step is called here: a query must see each change straight away.
TEST_F(RayWorldTest, RaysFollowMovedDisabledAndDestroyedColliders) {
    ColliderId a = world.Create(MovingCircle(0.5f, false), {0, 0, 5}, 0);
    RayHit hit;
    ASSERT_TRUE(world.RaycastFirst({}, {0, 0, 1}, 10, kAll, hit));

    // Moved from the z axis to the x axis, so the old ray must miss and the new one meets the rim
    // at 5 - 0.5 = 4.5.
    world.SetTransform(a, {5, 0, 0}, 0);
    EXPECT_FALSE(world.RaycastFirst({}, {0, 0, 1}, 10, kAll, hit));
    ASSERT_TRUE(world.RaycastFirst({}, {1, 0, 0}, 10, kAll, hit));
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);

    world.SetEnabled(a, false);
    EXPECT_FALSE(world.RaycastFirst({}, {1, 0, 0}, 10, kAll, hit));
    world.SetEnabled(a, true);
    EXPECT_TRUE(world.RaycastFirst({}, {1, 0, 0}, 10, kAll, hit));

    world.Destroy(a);
    EXPECT_FALSE(world.RaycastFirst({}, {1, 0, 0}, 10, kAll, hit));
}

TEST_F(RayWorldTest, DegenerateRaysFindNothing) {
    // Stands in the way with its near face at z = 1, so the empty answers for zero and negative
    // lengths come from the ray and not from an empty world.
    world.Create(WallBox({1, 1, 1}), {0, 0, 2}, 0);
    RayHit hit;
    EXPECT_FALSE(world.RaycastFirst({}, {0, 0, 0}, 10, kAll, hit));
    // A vertical direction has nothing left once y is dropped, so it counts as no direction.
    EXPECT_FALSE(world.RaycastFirst({}, {0, 1, 0}, 10, kAll, hit));
    EXPECT_FALSE(world.RaycastFirst({}, {0, 0, 1}, 0, kAll, hit));
    EXPECT_TRUE(world.RaycastAll({}, {0, 0, 1}, -1, kAll).empty());
}

// ---------------------------------------------------------------- placement

// The corners of an off-centre box must land where RotateYaw puts them; a wrong
// angle sign mirrors the box and fails every non-zero yaw.
TEST(PlacementTest, BoxCornersFollowRotateYaw) {
    // A half height of 0 is accepted, as the shapes lie in the x-z plane; only a zero x or z
    // extent makes a box flat.
    const Vec3 half{2, 0, 0.5f};
    const Vec3 offset{1, 0, 0.5f};
    const Vec3 position{3, 0, -2};
    for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, -60.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        PhysicsWorld world;
        ColliderId id = world.Create(Offset(WallBox(half), offset), position, yaw);
        for (Vec3 corner : {Vec3{1, 0, 1}, Vec3{1, 0, -1}, Vec3{-1, 0, 1}, Vec3{-1, 0, -1}}) {
            // The factor 0.9 draws the probe in from the corner so that it is clearly inside. For
            // corner (1, 1) the local point is (1 + 1.8, 0.5 + 0.45) = (2.8, 0.95), while the true
            // corner is (3, 1).
            Vec3 local = offset + Vec3{corner.x * half.x, 0, corner.z * half.z} * 0.9f;
            Vec3 inside = position + RotateYaw(local, yaw);
            // The tiny circle acts as a point probe: if the box were turned the wrong way, some of
            // these points would fall outside it.
            EXPECT_EQ(world.OverlapCircle(inside, 0.01f, kAll), std::vector<ColliderId>{id});
        }
    }
}

TEST(PlacementTest, InvalidDescriptionsAreRefused) {
    PhysicsWorld world;
    ColliderDesc flatBox = WallBox({1, 1, 0});
    ColliderDesc noRadius = MovingCircle(0, false);
    // Layer 32 is one past the last bit of a 32-bit mask, and a negative layer has no bit at all.
    ColliderDesc badLayer = WallBox({1, 1, 1}, 32);
    ColliderDesc negativeLayer = WallBox({1, 1, 1}, -1);
    for (const ColliderDesc& d : {flatBox, noRadius, badLayer, negativeLayer}) {
        EXPECT_FALSE(world.Create(d, {}, 0).IsValid());
    }
    // A refused description leaves nothing behind in the world.
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST(PlacementTest, AccessorsAnswerPerColliderAndNeutralForUnknownIds) {
    PhysicsWorld world;
    int owner = 0;
    ColliderDesc d = MovingCircle(1, true);
    d.UserData = &owner;
    ColliderId id = world.Create(d, {}, 0);
    EXPECT_TRUE(world.IsTrigger(id));
    EXPECT_EQ(world.Layer(id), kCharacterLayer);
    EXPECT_EQ(world.UserData(id), &owner);
    world.SetTrigger(id, false);
    EXPECT_FALSE(world.IsTrigger(id));

    world.Destroy(id);
    world.Destroy(id);  // twice is harmless
    // Created straight after the destroy, when a freed id would be the first to be handed out
    // again.
    ColliderId next = world.Create(d, {}, 0);
    EXPECT_NE(next, id);  // ids are not reused
    EXPECT_FALSE(world.Exists(id));
    EXPECT_EQ(world.Layer(id), -1);
    EXPECT_EQ(world.UserData(id), nullptr);
    EXPECT_FALSE(world.IsTrigger(id));
    // Setters given a dead id do nothing; the last check makes sure that they did not reach the
    // newer collider instead.
    world.SetTransform(id, {1, 0, 1}, 0);
    world.SetEnabled(id, false);
    EXPECT_TRUE(world.IsEnabled(next));
}

TEST(OverlapTest, OverlapCircleHonoursMaskAndEnabled) {
    PhysicsWorld world;
    // The wall's near face is at x = 1 and the guard's rim at x = -1, so a circle of radius 1.1
    // around the origin reaches both and one of 0.5 reaches neither.
    ColliderId wall = world.Create(WallBox({1, 1, 1}), {2, 0, 0}, 0);
    ColliderId guard = world.Create(MovingCircle(0.5f, false), {-1.5f, 0, 0}, 0);
    world.Create(MovingCircle(0.5f, false), {-4, 0, 0}, 0);  // out of reach

    // The vectors are compared with their order, so the wall, created first, must also come first.
    EXPECT_EQ(world.OverlapCircle({}, 1.1f, kAll), (std::vector<ColliderId>{wall, guard}));
    EXPECT_EQ(world.OverlapCircle({}, 1.1f, 1u << kCharacterLayer), std::vector<ColliderId>{guard});
    world.SetEnabled(guard, false);
    EXPECT_EQ(world.OverlapCircle({}, 1.1f, kAll), std::vector<ColliderId>{wall});
    EXPECT_TRUE(world.OverlapCircle({}, 0.5f, kAll).empty());
}

// ---------------------------------------------------------------- contacts

class ContactTest : public testing::Test {
protected:
    // Which side becomes A is left open, so both orders are counted. The sum must be exactly 1: a
    // pair listed twice, or once each way round, fails.
    bool Reported(ColliderId a, ColliderId b) const {
        const auto& c = world.NewContacts();
        return std::count(c.begin(), c.end(), ContactPair{a, b}) + std::count(c.begin(), c.end(), ContactPair{b, a}) == 1;
    }

    PhysicsWorld world;
};

TEST_F(ContactTest, MovingTriggerMeetsStaticWallOncePerOverlap) {
    ColliderId wall = world.Create(WallBox({1, 1, 1}), {0, 0, 0}, 0);
    ColliderId bullet = world.Create(MovingCircle(0.2f, true), {0, 0, 5}, 0);
    world.Step();
    EXPECT_TRUE(world.NewContacts().empty());

    // The bullet's rim reaches z = 0.9, just past the wall's face at z = 1.
    world.SetTransform(bullet, {0, 0, 1.1f}, 0);
    world.Step();
    ASSERT_EQ(world.NewContacts().size(), 1u);
    EXPECT_TRUE(Reported(wall, bullet));

    world.SetTransform(bullet, {0, 0, 0.5f}, 0);  // deeper, same overlap
    for (int i = 0; i < 2; ++i) {
        world.Step();
        EXPECT_TRUE(world.NewContacts().empty());
    }

    world.SetTransform(bullet, {0, 0, 5}, 0);
    // The step while apart is what ends the overlap; without it the bullet would return to the
    // same one and nothing new would be reported.
    world.Step();
    world.SetTransform(bullet, {0, 0, 1.1f}, 0);
    world.Step();
    EXPECT_TRUE(Reported(wall, bullet));
}

TEST_F(ContactTest, PairsWithoutATriggerAreNotReported) {
    world.Create(WallBox({1, 1, 1}), {0, 0, 0}, 0);
    ColliderId solid = world.Create(MovingCircle(0.5f, false), {0, 0, 0.5f}, 0);
    // Overlaps both the wall and the first circle, so three solid pairs touch here and none may be
    // listed.
    ColliderId other = world.Create(MovingCircle(0.5f, false), {0.5f, 0, 0.5f}, 0);
    world.Step();
    EXPECT_TRUE(world.NewContacts().empty());

    // Becoming a trigger does not replay an overlap that already began.
    world.SetTrigger(solid, true);
    world.Step();
    EXPECT_TRUE(world.NewContacts().empty());

    // Leaving, stepping and returning begins the overlap anew, now that solid is a trigger.
    world.SetTransform(other, {5, 0, 5}, 0);
    world.Step();
    world.SetTransform(other, {0.5f, 0, 0.5f}, 0);
    world.Step();
    // Just one pair, although other meets the wall again too: that pair has no trigger, and the
    // overlap of solid with the wall never ended.
    EXPECT_EQ(world.NewContacts().size(), 1u);
    EXPECT_TRUE(Reported(solid, other));
}

TEST_F(ContactTest, CreatedOverlappingReportsOnFirstStep) {
    // The radii add up to 0.8 and the centres are 0.4 apart, so the two overlap from the start and
    // neither has to move.
    ColliderId vantor = world.Create(MovingCircle(0.5f, true), {0, 0, 0}, 0);
    ColliderId key = world.Create(MovingCircle(0.3f, false), {0.4f, 0, 0}, 0);
    world.Step();
    EXPECT_TRUE(Reported(vantor, key));
}

TEST_F(ContactTest, ReEnablingWhileOverlappingReportsAgain) {
    ColliderId vantor = world.Create(MovingCircle(0.5f, true), {0, 0, 0}, 0);
    ColliderId guard = world.Create(MovingCircle(0.5f, false), {0.6f, 0, 0}, 0);
    world.Step();
    ASSERT_TRUE(Reported(vantor, guard));

    // Switching off ends the overlap, so switching on begins a new one although neither collider
    // has moved.
    world.SetEnabled(vantor, false);
    world.Step();
    EXPECT_TRUE(world.NewContacts().empty());
    world.SetEnabled(vantor, true);
    world.Step();
    EXPECT_TRUE(Reported(vantor, guard));

    // Off and on between two steps counts too.
    world.SetEnabled(guard, false);
    // This time the solid side is switched, which must count just as the trigger's switch did.
    world.SetEnabled(guard, true);
    world.Step();
    EXPECT_TRUE(Reported(vantor, guard));
}

// A collider that only turns, after both sides have rested a step, still meets what its new
// angle reaches: a long box swinging round, a circle off its node's centre swinging with it.
TEST_F(ContactTest, TurningOnTheSpotMeetsWhatTheNewAngleReaches) {
    struct Case {
        const char* Name;
        ColliderDesc Turning;
        bool Meets;
    };
    ColliderDesc offsetCircle = MovingCircle(0.3f, true);
    // At yaw 90 this offset swings from +z to +x and puts the circle right on the other collider
    // at x = 1.5.
    offsetCircle.Offset = {0, 0, 1.5f};
    // Reaches only 0.1 along x at yaw 0 but 1.6 after the quarter turn, past the other circle's
    // near rim at 1.2.
    ColliderDesc longBox = ColliderDesc::Box({0.1f, 1, 1.6f});
    longBox.IsTrigger = true;
    longBox.Layer = kCharacterLayer;
    const Case cases[] = {
        {"long box", longBox, true},
        {"circle off centre", offsetCircle, true},
        {"circle on centre", MovingCircle(1.0f, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has a world of its own, so Reported, which reads the fixture's world, cannot
        // be used and the pair is counted by hand.
        PhysicsWorld w;
        ColliderId turning = w.Create(c.Turning, {0, 0, 0}, 0);
        ColliderId other = w.Create(MovingCircle(0.3f, false), {1.5f, 0, 0}, 0);
        // The first step would list any overlap present at creation; the second lets both
        // colliders rest, so that only the turn can bring a contact.
        w.Step();
        w.Step();
        ASSERT_TRUE(w.NewContacts().empty());
        w.SetTransform(turning, {0, 0, 0}, 90);
        w.Step();
        const auto& n = w.NewContacts();
        const bool met = std::count(n.begin(), n.end(), ContactPair{turning, other}) +
                             std::count(n.begin(), n.end(), ContactPair{other, turning}) == 1;
        EXPECT_EQ(met, c.Meets);
    }
}

TEST_F(ContactTest, DestroyingDuringHandlingKeepsTheListIntact) {
    ColliderId vantor = world.Create(MovingCircle(1, true), {0, 0, 0}, 0);
    std::vector<ColliderId> touched;
    // All three lie within reach of the big circle: the outer centres are about 0.94 away, against
    // radii adding up to 1.3. They are solids, so they make no pairs with each other.
    for (float x : {-0.8f, 0.8f, 0.0f}) touched.push_back(world.Create(MovingCircle(0.3f, false), {x, 0, 0.5f}, 0));
    world.Step();
    const std::vector<ContactPair>& contacts = world.NewContacts();
    ASSERT_EQ(contacts.size(), 3u);
    // A copy to compare with, since contacts is a reference to the world's own list.
    const std::vector<ContactPair> before = contacts;

    // Handle straight from the reference: each handler destroys both sides.
    int handled = 0;
    for (const ContactPair& pair : contacts) {
        ++handled;
        // The big circle is in each of the three pairs, so the second and third passes destroy it
        // again, which has no effect. Destroy must not touch the list being walked, or this loop
        // would run over changed elements.
        world.Destroy(pair.A);
        world.Destroy(pair.B);
    }
    EXPECT_EQ(handled, 3);
    EXPECT_EQ(contacts, before);
    EXPECT_FALSE(world.Exists(vantor));
    for (ColliderId id : touched) EXPECT_FALSE(world.Exists(id));
    EXPECT_EQ(world.ColliderCount(), 0u);

    // The list is replaced by the next step, and with no colliders left it comes out empty.
    world.Step();
    EXPECT_TRUE(world.NewContacts().empty());
}

}  // namespace
