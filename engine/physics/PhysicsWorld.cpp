#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Smaller boxes make Box2D's polygon set-up divide by a vanishing area.
constexpr float kMinHalfExtent = 0.005f;

b2Vec2 ToPlane(Vec3 v) { return {v.x, v.z}; }

// Box2D turns counter-clockwise for a positive angle in its (x, y); our yaw turns
// +z toward +x, which is clockwise in (x, z), hence the minus.
float ToPlaneAngle(float yawDegrees) { return -yawDegrees * kDeg2Rad; }

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.z); }

bool IsValidDesc(const ColliderDesc& d) {
    if (d.Layer < 0 || d.Layer > 31 || !IsFinite(d.Offset)) return false;
    if (d.Shape == ColliderShape::Circle) return std::isfinite(d.Radius) && d.Radius > 0;
    // A NaN extent fails the >= test, while infinity passes it and is caught by isfinite.
    return d.HalfExtents.x >= kMinHalfExtent && d.HalfExtents.z >= kMinHalfExtent &&
           std::isfinite(d.HalfExtents.x) && std::isfinite(d.HalfExtents.z);
}

}  // namespace

class PhysicsWorld::ContactListener : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld& owner) : owner(owner) {}
    void BeginContact(b2Contact* contact) override {
        owner.OnBeginContact(contact->GetFixtureA(), contact->GetFixtureB());
    }

private:
    PhysicsWorld& owner;
};

// Collects either the nearest hit (clipping the ray as it goes) or every hit. With `Strict`
// the nearest is the least distance, as every hit sorted would give it, and an equal
// distance is noted: the ray is clipped a hair beyond the nearest so none goes unseen.
class PhysicsWorld::RayCollector : public b2RayCastCallback {
public:
    RayCollector(Vec3 origin, float length, uint32_t mask, std::vector<RayHit>* hits)
        : Hits(hits), origin(origin), length(length), mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const Collider* c = Owner(fixture);
        // Box2D already skips polygons around the origin; a circle can still report
        // fraction 0 when the origin sits on its rim, so drop that too.
        if (!InMask(*c, mask) || fraction <= 0.0f) return -1.0f;
        RayHit hit{c->Id, {point.x, origin.y, point.y}, fraction * length, {normal.x, 0.0f, normal.y}, c->UserData};
        if (Hits) {
            Hits->push_back(hit);
            return 1.0f;
        }
        if (Strict) return ReportStrict(hit, fraction);
        Nearest = hit;
        Found = true;
        return fraction;
    }

    std::vector<RayHit>* Hits;  // every hit when set, else only the nearest
    RayHit Nearest;
    bool Found = false;
    bool Strict = false;
    bool Tied = false;     // with Strict: another collider as near as Nearest
    float Clip = 1.0f;     // with Strict: how far along the ray the walk still looks

    uint32_t Mask() const { return mask; }

private:
    float ReportStrict(const RayHit& hit, float fraction) {
        if (!Found || hit.Distance < Nearest.Distance) {
            Nearest = hit;
            Found = true;
            Tied = false;
            Clip = std::min(Clip, fraction * (1.0f + 1e-5f));
        } else if (hit.Distance == Nearest.Distance) {
            Tied = true;
        }
        return Clip;
    }

    Vec3 origin;
    float length;
    uint32_t mask;
};

namespace {

// What b2World::RayCast does for each leaf of its tree, for one of ours: the fixture's own
// test, then the report, whose answer clips (or not) the rest of the walk.
class TreeRayCast {
public:
    TreeRayCast(const b2DynamicTree& tree, b2RayCastCallback& report) : tree(tree), report(report) {}

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* fixture = static_cast<b2Fixture*>(tree.GetUserData(proxyId));
        b2RayCastOutput output;
        // A miss hands back the current limit, which leaves the ray as long as it was. Child 0 is
        // the whole shape for circles and polygons.
        if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
        float fraction = output.fraction;
        b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        float answer = report.ReportFixture(fixture, point, output.normal, fraction);
        // Kept for the next layer's tree, as one walk over every layer would.
        if (answer > 0.0f && answer < 1.0f) MaxFraction = std::min(MaxFraction, answer);
        return answer;
    }

    float MaxFraction = 1.0f;

private:
    const b2DynamicTree& tree;
    b2RayCastCallback& report;
};

}  // namespace

class PhysicsWorld::OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(const b2CircleShape& circle, uint32_t mask) : circle(circle), mask(mask) {
        circleXf.SetIdentity();
    }

    // Called by the tree's query, which knows only proxy numbers. Tree must be the one being
    // searched, since the same number can mean another fixture in another layer.
    bool QueryCallback(int32 proxyId) {
        return ReportFixture(static_cast<b2Fixture*>(Tree->GetUserData(proxyId)));
    }

    bool ReportFixture(b2Fixture* fixture) override {
        const Collider* c = Owner(fixture);
        // The tree only compares bounding boxes, and its boxes carry a margin, so the exact shapes
        // are tested here. A circle of radius 1 at the origin and a box with its nearest corner at
        // (0.9, 0.9) have overlapping bounds, yet that corner is about 1.27 away.
        if (InMask(*c, mask) &&
            b2TestOverlap(&circle, 0, fixture->GetShape(), 0, circleXf, fixture->GetBody()->GetTransform())) {
            Ids.push_back(c->Id);
        }
        return true;
    }

    std::vector<ColliderId> Ids;
    const b2DynamicTree* Tree = nullptr;

private:
    const b2CircleShape& circle;
    b2Transform circleXf;
    uint32_t mask;
};

PhysicsWorld::PhysicsWorld()
    : world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), listener(std::make_unique<ContactListener>(*this)) {
    world->SetContactListener(listener.get());
    world->SetAllowSleeping(false);
    world->SetContinuousPhysics(false);
    world->SetAutoClearForces(false);  // nothing ever applies a force
}

// The world goes first: it still refers to the listener while tearing down bodies.
PhysicsWorld::~PhysicsWorld() { world.reset(); }

ColliderId PhysicsWorld::Create(const ColliderDesc& desc, Vec3 position, float yawDegrees) {
    if (!IsValidDesc(desc) || !IsFinite(position) || !std::isfinite(yawDegrees)) return {};

    // A destroyed collider's record and map entry are taken again (shots come and go all the time).
    ColliderMap::node_type entry;
    if (spareEntries.empty()) {
        entry = colliders.extract(colliders.emplace(ColliderId{}, std::make_unique<Collider>()).first);
    } else {
        entry = std::move(spareEntries.back());
        spareEntries.pop_back();
        *entry.mapped() = Collider{};
    }
    Collider* record = entry.mapped().get();
    record->Id = ColliderId{nextId++};
    record->Layer = desc.Layer;
    record->IsTrigger = desc.IsTrigger;
    record->UserData = desc.UserData;
    record->TurnsInPlace = desc.Shape == ColliderShape::Circle && desc.Offset.x == 0.0f && desc.Offset.z == 0.0f;

    // Moving colliders are dynamic because Box2D makes no contacts between kinematic
    // and static bodies; sensors only, so nothing ever pushes anything.
    b2BodyDef bodyDef;
    bodyDef.type = desc.IsStatic ? b2_staticBody : b2_dynamicBody;
    bodyDef.position = ToPlane(position);
    bodyDef.angle = ToPlaneAngle(yawDegrees);
    bodyDef.gravityScale = 0.0f;
    bodyDef.allowSleep = false;
    bodyDef.fixedRotation = true;
    record->Body = world->CreateBody(&bodyDef);

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixtureDef;
    if (desc.Shape == ColliderShape::Box) {
        box.SetAsBox(desc.HalfExtents.x, desc.HalfExtents.z, ToPlane(desc.Offset), 0.0f);
        fixtureDef.shape = &box;
    } else {
        circle.m_radius = desc.Radius;
        circle.m_p = ToPlane(desc.Offset);
        fixtureDef.shape = &circle;
    }
    fixtureDef.isSensor = true;
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(record);
    record->Fixture = record->Body->CreateFixture(&fixtureDef);
    AddProxy(*record);
    Wake(*record);

    ColliderId id = record->Id;
    entry.key() = id;
    colliders.insert(std::move(entry));
    return id;
}

void PhysicsWorld::Destroy(ColliderId id) {
    auto it = colliders.find(id);
    if (it == colliders.end()) return;
    RemoveProxy(*it->second);
    Touch(it->second->Layer);
    if (it->second->Awake) std::erase(awake, it->second.get());
    world->DestroyBody(it->second->Body);
    spareEntries.push_back(colliders.extract(it));
}

bool PhysicsWorld::Exists(ColliderId id) const { return Find(id) != nullptr; }

void PhysicsWorld::SetTransform(ColliderId id, Vec3 position, float yawDegrees) {
    Collider* c = Find(id);
    if (!c || !IsFinite(position) || !std::isfinite(yawDegrees)) return;
    const b2Vec2 before = c->Body->GetPosition();
    const b2Vec2 after = ToPlane(position);
    const float angle = ToPlaneAngle(yawDegrees);
    // The same pose again would only redo Box2D's bookkeeping to the same result.
    if (after == before && angle == c->Body->GetAngle()) return;
    c->Body->SetTransform(after, angle);
    Touch(c->Layer);
    // A circle about the body's origin covers the same ground at any angle: turning on the spot
    // changes none of its overlaps.
    if (after != before || !c->TurnsInPlace) Wake(*c);
    MoveProxy(*c, c->Body->GetPosition() - before);
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Collider* c = Find(id);
    if (!c || c->Body->IsEnabled() == enabled) return;
    c->Body->SetEnabled(enabled);
    if (enabled) {
        AddProxy(*c);
        Wake(*c);
    } else {
        RemoveProxy(*c);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Collider* c = Find(id);
    return c && c->Body->IsEnabled();
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    // Only contacts that begin after this see the new value: OnBeginContact reads the flag once,
    // when the overlap starts.
    if (Collider* c = Find(id)) c->IsTrigger = isTrigger;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const Collider* c = Find(id);
    return c && c->IsTrigger;
}

int PhysicsWorld::Layer(ColliderId id) const {
    const Collider* c = Find(id);
    return c ? c->Layer : -1;
}

void* PhysicsWorld::UserData(ColliderId id) const {
    const Collider* c = Find(id);
    return c ? c->UserData : nullptr;
}

// A zero time step runs only the contact update: nothing integrates, so nothing moves.
// Box2D skips the contacts of two sleeping bodies: a body sleeps from one Step to the moment it is
// placed somewhere else, so only contacts with something that moved (or is new) are tested again.
// Two colliders that both stayed put overlap exactly as before and begin no contact.
void PhysicsWorld::Step() {
    newContacts.clear();
    world->Step(0.0f, 1, 1);
    for (Collider* c : awake) {
        c->Body->SetAwake(false);
        c->Awake = false;
    }
    awake.clear();
}

void PhysicsWorld::Wake(Collider& c) {
    if (c.Awake || c.Body->GetType() == b2_staticBody) return;
    c.Body->SetAwake(true);
    c.Awake = true;
    awake.push_back(&c);
}

bool PhysicsWorld::RaycastFirst(Vec3 origin, Vec3 direction, float length, uint32_t layerMask, RayHit& hit) const {
    if (queryLog) queryLog->push_back({origin, direction, length, layerMask, false});
    RayCollector collector(origin, length, layerMask, nullptr);
    CastRay(origin, direction, length, collector);
    if (collector.Found) hit = collector.Nearest;
    return collector.Found;
}

bool PhysicsWorld::RaycastFirstUntil(Vec3 origin, Vec3 direction, float length, float stopAt, uint32_t layerMask,
                                     RayHit& hit, bool* tied) const {
    if (queryLog) queryLog->push_back({origin, direction, length, layerMask, false});
    if (tied) *tied = false;
    if (!(stopAt > 0.0f)) return false;
    RayCollector collector(origin, length, layerMask, nullptr);
    collector.Strict = true;
    collector.Clip = std::min(stopAt / length, 1.0f);
    CastRay(origin, direction, length, collector, collector.Clip);
    if (collector.Found) hit = collector.Nearest;
    if (tied) *tied = collector.Tied;
    return collector.Found;
}

std::vector<RayHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask) const {
    std::vector<RayHit> hits;
    RaycastAll(origin, direction, length, layerMask, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask,
                              std::vector<RayHit>& hits) const {
    if (queryLog) queryLog->push_back({origin, direction, length, layerMask, true});
    hits.clear();
    RayCollector collector(origin, length, layerMask, &hits);
    CastRay(origin, direction, length, collector);
    // The trees report in their own order, not along the ray. An insertion sort: stable like
    // std::stable_sort, for the handful of hits a ray has, without its scratch allocation.
    for (size_t i = 1; i < hits.size(); ++i) {
        // Distances 5, 2, 3 become 2, 5, 3 and then 2, 3, 5. The strict < leaves equal distances
        // in the order they were found.
        RayHit h = hits[i];
        size_t j = i;
        for (; j > 0 && h.Distance < hits[j - 1].Distance; --j) hits[j] = hits[j - 1];
        hits[j] = h;
    }
}

std::vector<ColliderId> PhysicsWorld::OverlapCircle(Vec3 center, float radius, uint32_t layerMask) const {
    if (!(radius > 0.0f) || !std::isfinite(radius) || !IsFinite(center)) return {};
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = ToPlane(center);
    OverlapCollector collector(circle, layerMask);
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    // Each round takes the lowest set bit and then clears it: 1010 in binary visits layer 1,
    // becomes 1000, visits layer 3 and ends at 0.
    for (uint32_t layers = layerMask & usedLayers; layers; layers &= layers - 1) {
        collector.Tree = &trees[std::countr_zero(layers)];
        collector.Tree->Query(&collector, box);
    }
    std::sort(collector.Ids.begin(), collector.Ids.end());
    return std::move(collector.Ids);
}

PhysicsWorld::Collider* PhysicsWorld::Find(ColliderId id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
}

const PhysicsWorld::Collider* PhysicsWorld::Owner(b2Fixture* fixture) {
    return reinterpret_cast<const Collider*>(fixture->GetUserData().pointer);
}

void PhysicsWorld::OnBeginContact(b2Fixture* a, b2Fixture* b) {
    const Collider* ca = Owner(a);
    const Collider* cb = Owner(b);
    if (ca->IsTrigger || cb->IsTrigger) newContacts.push_back({ca->Id, cb->Id});
}

void PhysicsWorld::CastRay(Vec3 origin, Vec3 direction, float length, RayCollector& collector,
                           float maxFraction) const {
    b2Vec2 dir = ToPlane(direction);
    float dirLength = dir.Length();
    // Box2D asserts on a zero-length segment.
    if (!(length > 0.0f) || !std::isfinite(length) || !(dirLength > 1e-6f) || !IsFinite(origin)) return;
    b2RayCastInput input;
    input.p1 = ToPlane(origin);
    input.p2 = input.p1 + (length / dirLength) * dir;
    input.maxFraction = maxFraction;
    for (uint32_t layers = collector.Mask() & usedLayers; layers; layers &= layers - 1) {
        TreeRayCast walk(trees[std::countr_zero(layers)], collector);
        walk.MaxFraction = input.maxFraction;
        trees[std::countr_zero(layers)].RayCast(&walk, input);
        input.maxFraction = walk.MaxFraction;
    }
}

void PhysicsWorld::AddProxy(Collider& c) {
    // Proxy tells whether the collider is in its tree. A second call changes nothing, so treeSizes
    // counts each collider once.
    if (c.Proxy >= 0) return;
    b2AABB box;
    c.Fixture->GetShape()->ComputeAABB(&box, c.Body->GetTransform(), 0);
    c.Proxy = trees[c.Layer].CreateProxy(box, c.Fixture);
    // The first proxy of a layer sets its bit and RemoveProxy clears it with the last one; queries
    // skip layers whose bit is clear.
    if (treeSizes[c.Layer]++ == 0) usedLayers |= 1u << c.Layer;
    Touch(c.Layer);
}

void PhysicsWorld::RemoveProxy(Collider& c) {
    if (c.Proxy < 0) return;
    trees[c.Layer].DestroyProxy(c.Proxy);
    c.Proxy = -1;
    if (--treeSizes[c.Layer] == 0) usedLayers &= ~(1u << c.Layer);
    Touch(c.Layer);
}

void PhysicsWorld::MoveProxy(Collider& c, b2Vec2 displacement) {
    if (c.Proxy < 0) return;
    b2AABB box;
    c.Fixture->GetShape()->ComputeAABB(&box, c.Body->GetTransform(), 0);
    // The displacement lets the tree stretch the stored box along the motion, so small further
    // moves can leave it as it is. The revision is the caller's job here, unlike in AddProxy and
    // RemoveProxy.
    trees[c.Layer].MoveProxy(c.Proxy, box, displacement);
}

}  // namespace engine
