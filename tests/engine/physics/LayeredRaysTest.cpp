// Rays walk one tree per layer; these compare their answers with a single Box2D world holding
// every collider and filtering by layer after the shape test, on a level-like fixture whose
// colliders are then moved, switched off and removed.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::ColliderDesc;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::RayHit;
using engine::Vec3;

// The same colliders in one plain Box2D world: every body's user data is its layer and id.
class OneTreeWorld {
public:
    // One hit as Box2D reports it. The fraction is the part of the ray covered, from 0 to 1; times
    // the ray's length it gives the distance that PhysicsWorld reports.
    struct Hit {
        uint32_t id;
        float fraction;
        b2Vec2 point;
    };

    void Add(ColliderId id, const ColliderDesc& d, Vec3 p, float yaw) {
        b2BodyDef def;
        def.type = d.IsStatic ? b2_staticBody : b2_dynamicBody;
        // The ground plane becomes Box2D's plane: world x stays x, and world z becomes y.
        def.position = {p.x, p.z};
        // Yaw turns the other way from a Box2D angle on these axes: yaw 90 takes +z to +x, which
        // in Box2D is a turn of -90 degrees. Move has to use the same sign.
        def.angle = -yaw * engine::kDeg2Rad;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (d.Shape == engine::ColliderShape::Box) {
            box.SetAsBox(d.HalfExtents.x, d.HalfExtents.z, {d.Offset.x, d.Offset.z}, 0);
            fd.shape = &box;
        } else {
            circle.m_radius = d.Radius;
            circle.m_p = {d.Offset.x, d.Offset.z};
            fd.shape = &circle;
        }
        // Sensors do not push each other, and b2World::RayCast still reports them, so which hits
        // count is decided by the callback alone.
        fd.isSensor = true;
        body->CreateFixture(&fd);
        // The layer is kept beside the body, and the key is the id that PhysicsWorld handed out,
        // so hits from both sides can be matched by id.
        bodies[id.Value] = {body, d.Layer};
    }
    void Move(ColliderId id, Vec3 p, float yaw) { bodies[id.Value].body->SetTransform({p.x, p.z}, -yaw * engine::kDeg2Rad); }
    void Enable(ColliderId id, bool on) { bodies[id.Value].body->SetEnabled(on); }
    void Remove(ColliderId id) {
        // The body pointer is read from the map entry, so the body must be destroyed before the
        // entry is erased.
        world.DestroyBody(bodies[id.Value].body);
        bodies.erase(id.Value);
    }

    // Every hit on the mask's layers except at the very origin, in Box2D's report order.
    std::vector<Hit> Cast(b2Vec2 from, b2Vec2 to, uint32_t mask) {
        struct Collect : b2RayCastCallback {
            OneTreeWorld* owner;
            uint32_t mask;
            std::vector<Hit> hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
                auto [id, layer] = owner->Owner(f->GetBody());
                // Returning -1 tells Box2D to ignore this fixture and carry on with the ray
                // unchanged. Layers off the mask and hits at the very start of the ray are dropped
                // this way.
                if (!((mask >> layer) & 1u) || fraction <= 0) return -1;
                hits.push_back({id, fraction, point});
                // 1 keeps the ray at full length so that further hits are reported too. Returning
                // the fraction would cut the ray at this hit and lose those behind it.
                return 1;
            }
        } collect;
        collect.owner = this;
        collect.mask = mask;
        world.RayCast(&collect, from, to);
        return collect.hits;
    }

private:
    struct Entry {
        b2Body* body;
        int layer;
    };
    // Searches all entries for the body, which is fine for the 71 colliders here. A body that is
    // not in the map gives id 0 and layer 0.
    std::pair<uint32_t, int> Owner(b2Body* b) const {
        for (auto& [id, e] : bodies)
            if (e.body == b) return {id, e.layer};
        return {0, 0};
    }
    b2World world{{0, 0}};
    std::map<uint32_t, Entry> bodies;
};

// Walls, a floor under everything, characters' trigger circles and bullets, on their layers.
class LayeredRaysTest : public ::testing::Test {
protected:
    PhysicsWorld layered;
    OneTreeWorld reference;
    std::vector<ColliderId> movers;
    // The fixed seed gives the same level and rays on each run, so a failure can be repeated.
    // Draws come from this one generator in sequence, so adding or moving a draw changes all later
    // values.
    std::mt19937 rng{5};

    // Every collider goes through here, so that both worlds hold the same set under the same ids;
    // one added to a single world would make the answers differ.
    ColliderId Add(ColliderDesc d, Vec3 p, float yaw) {
        ColliderId id = layered.Create(d, p, yaw);
        reference.Add(id, d, p, yaw);
        return id;
    }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    void SetUp() override {
        // Reaches 20 units each way while rays start within 19, so each ray starts inside it.
        // Box2D reports no hit on a polygon from a ray that begins inside it.
        ColliderDesc floor = ColliderDesc::Box({20, 0.05f, 20});
        floor.IsStatic = true;
        Add(floor, {0, 0, 0}, 0);
        for (int i = 0; i < 30; ++i) {
            ColliderDesc wall = ColliderDesc::Box({Uniform(0.2f, 3), 1, Uniform(0.2f, 3)});
            wall.IsStatic = true;
            wall.Layer = engine::Layers::Wall;
            // Some walls share an edge exactly, as level blocks do.
            Vec3 at = i % 5 == 0 ? Vec3{-10.0f + i, 0, 6} : Vec3{Uniform(-18, 18), 0, Uniform(-18, 18)};
            Add(wall, at, i % 3 == 0 ? Uniform(0, 90) : 0.0f);
        }
        for (int i = 0; i < 40; ++i) {
            ColliderDesc body = ColliderDesc::Circle(Uniform(0.3f, 0.6f));
            body.IsTrigger = true;
            // Every fourth circle is a bullet, which makes 10 bullets and 30 characters; movers[1]
            // is a character, and the revision test relies on that.
            body.Layer = i % 4 == 0 ? engine::Layers::Bullet : engine::Layers::Character;
            movers.push_back(Add(body, {Uniform(-18, 18), 0, Uniform(-18, 18)}, 0));
        }
    }

    // Rays from random points in random directions, each compared on every mask.
    void ExpectSameAnswers(int rays) {
        // Everything, walls alone, everything but bullets, characters alone, and an empty mask
        // that must hit nothing.
        const uint32_t masks[] = {engine::Layers::Everything, engine::Layers::Mask(engine::Layers::Wall),
                                  engine::Layers::Everything & ~engine::Layers::Mask(engine::Layers::Bullet),
                                  engine::Layers::Mask(engine::Layers::Character), 0u};
        for (int r = 0; r < rays; ++r) {
            Vec3 from{Uniform(-19, 19), 0.3f, Uniform(-19, 19)};
            float a = Uniform(0, 6.2832f);
            Vec3 dir{std::cos(a), 0, std::sin(a)};
            float length = Uniform(0.5f, 12);
            b2Vec2 p1{from.x, from.z}, d{dir.x, dir.z};
            // Divides by the direction's length, since sine and cosine leave it only close to 1
            // after rounding. Distances are compared below without tolerance, so this arithmetic
            // must keep giving the same end point as PhysicsWorld's.
            b2Vec2 p2 = p1 + (length / d.Length()) * d;
            for (uint32_t mask : masks) {
                std::vector<OneTreeWorld::Hit> expected = reference.Cast(p1, p2, mask);
                std::vector<RayHit> all = layered.RaycastAll(from, dir, length, mask);
                // Counts are compared before the maps are filled, because a map would merge a
                // collider reported twice into one entry.
                ASSERT_EQ(all.size(), expected.size()) << "ray " << r << " mask " << mask;
                // As sets: the report order is each tree's own.
                std::map<uint32_t, float> want, got;
                for (auto& h : expected) want[h.id] = h.fraction * length;
                for (auto& h : all) got[h.Collider.Value] = h.Distance;
                EXPECT_EQ(got, want) << "ray " << r << " mask " << mask;

                RayHit first;
                bool found = layered.RaycastFirst(from, dir, length, mask, first);
                ASSERT_EQ(found, !expected.empty()) << "ray " << r << " mask " << mask;
                if (!found) continue;
                // There is at least one expected hit here, as the empty case has already moved on.
                // The hits are in no order of distance, so the nearest has to be searched for.
                float nearest = expected[0].fraction;
                for (auto& h : expected) nearest = std::min(nearest, h.fraction);
                EXPECT_EQ(first.Distance, nearest * length) << "ray " << r << " mask " << mask;
                // Blocks that share an edge can be hit at the same distance, so no particular id
                // is demanded, only a collider whose own hit is at that distance. A collider
                // outside the expected set makes at() throw.
                EXPECT_EQ(want.at(first.Collider.Value), first.Distance) << "ray " << r << " mask " << mask;
            }
        }
    }
};

TEST_F(LayeredRaysTest, AnswersMatchOneTreeOverEveryCollider) { ExpectSameAnswers(400); }

TEST_F(LayeredRaysTest, AnswersStillMatchAfterMovesSwitchesAndRemovals) {
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < movers.size(); ++i) {
            Vec3 p{Uniform(-18, 18), 0, Uniform(-18, 18)};
            layered.SetTransform(movers[i], p, 0);
            reference.Move(movers[i], p, 0);
            // Each round switches another group: indices 0, 7, 14 and so on, then 1, 8, 15, then
            // 2, 9, 16. Those switched off in an earlier round keep being moved, so moves of
            // disabled colliders are covered too.
            if (static_cast<int>(i % 7) == round) {
                // The new state is read from one world and given to both, so they cannot get out
                // of step.
                bool on = !layered.IsEnabled(movers[i]);
                layered.SetEnabled(movers[i], on);
                reference.Enable(movers[i], on);
            }
        }
        // Copied before pop_back, because both worlds still need the id to remove the collider.
        ColliderId gone = movers.back();
        movers.pop_back();
        layered.Destroy(gone);
        reference.Remove(gone);
        ExpectSameAnswers(150);
    }
}

TEST_F(LayeredRaysTest, RevisionChangesOnlyForTheLayerThatChanged) {
    const uint64_t walls = layered.LayerRevision(engine::Layers::Wall);
    const uint64_t characters = layered.LayerRevision(engine::Layers::Character);
    layered.SetTransform(movers[1], {1, 0, 1}, 0);  // a character
    EXPECT_EQ(layered.LayerRevision(engine::Layers::Wall), walls);
    EXPECT_NE(layered.LayerRevision(engine::Layers::Character), characters);
    const uint64_t moved = layered.LayerRevision(engine::Layers::Character);
    layered.SetTransform(movers[1], {1, 0, 1}, 0);  // the same place again
    // Setting the transform a collider already has is not a change, so the revision must stay as
    // it was.
    EXPECT_EQ(layered.LayerRevision(engine::Layers::Character), moved);
    ColliderDesc wall = ColliderDesc::Box({1, 1, 1});
    wall.Layer = engine::Layers::Wall;
    // Created and destroyed at once, the wall leaves the layer with the same colliders as before.
    // The revision must differ all the same: it tells that something changed, not whether the
    // contents are equal.
    layered.Destroy(layered.Create(wall, {0, 0, 0}, 0));
    EXPECT_NE(layered.LayerRevision(engine::Layers::Wall), walls);
}

}  // namespace
