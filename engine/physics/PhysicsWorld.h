#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/RayHit.h"

#include <box2d/b2_dynamic_tree.h>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

// A ray as it was asked for, kept when a query log is set (benchmarks replay them).
struct RayQuery {
    Vec3 Origin;
    Vec3 Direction;
    float Length = 0;
    uint32_t LayerMask = 0;
    bool All = false;  // RaycastAll rather than RaycastFirst
};

// Colliders, trigger contacts and rays on the ground plane. World (x, y, z) maps
// to the plane's (x, z); height is ignored. Nothing here moves by itself: every
// collider is an overlap-only shape that the caller places with SetTransform.
// Calls with an unknown or destroyed id do nothing and answer a neutral value.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // An invalid id when the shape is degenerate or the layer is outside 0..31.
    ColliderId Create(const ColliderDesc& desc, Vec3 position, float yawDegrees);
    void Destroy(ColliderId id);
    bool Exists(ColliderId id) const;

    void SetTransform(ColliderId id, Vec3 position, float yawDegrees);
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    bool IsTrigger(ColliderId id) const;
    int Layer(ColliderId id) const;  // -1 for an unknown id
    void* UserData(ColliderId id) const;
    std::size_t ColliderCount() const { return colliders.size(); }

    // Brings contacts up to date with the current placements and collects the
    // overlaps that began since the previous Step.
    void Step();
    // Bumped whenever a collider on `layer` is made, destroyed, moved, enabled or disabled:
    // equal revisions mean rays against that layer still answer the same.
    uint64_t LayerRevision(int layer) const { return layer >= 0 && layer < 32 ? revisions[layer] : 0; }
    // Valid until the next Step; Destroy and the setters leave it untouched.
    const std::vector<ContactPair>& NewContacts() const { return newContacts; }

    // Rays run along the ground plane: the direction is flattened to (x, z), and a
    // collider that contains the origin is not reported.
    // Only the colliders on the mask's layers are visited: each layer keeps its own tree.
    bool RaycastFirst(Vec3 origin, Vec3 direction, float length, uint32_t layerMask, RayHit& hit) const;
    // The hit of least distance no farther than `stopAt` on the ray RaycastAll(origin, direction,
    // length) casts: each collider is tested against that same ray, so this is the first of its
    // sorted hits when that is before `stopAt`; the search only ends sooner. `tied` tells whether
    // another collider was hit at the same distance (which one comes first is then open).
    bool RaycastFirstUntil(Vec3 origin, Vec3 direction, float length, float stopAt, uint32_t layerMask,
                           RayHit& hit, bool* tied = nullptr) const;
    std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask) const;
    // The same into `hits` (cleared first), whose storage is kept from call to call.
    void RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask, std::vector<RayHit>& hits) const;

    // Every ray asked for from now on is appended to `log` (nullptr stops it).
    void SetQueryLog(std::vector<RayQuery>* log) { queryLog = log; }

    // Enabled colliders on the mask that overlap the circle, in id order.
    std::vector<ColliderId> OverlapCircle(Vec3 center, float radius, uint32_t layerMask) const;

private:
    struct Collider {
        ColliderId Id;
        b2Body* Body = nullptr;
        int Layer = 0;
        bool IsTrigger = false;
        void* UserData = nullptr;
        b2Fixture* Fixture = nullptr;
        int Proxy = -1;  // in trees[Layer] while the collider is enabled
        bool TurnsInPlace = false;  // a circle centred on the body
        bool Awake = false;  // moved (or made) since the last Step: listed in `awake`
    };
    class ContactListener;
    class RayCollector;
    class OverlapCollector;

    Collider* Find(ColliderId id) const;
    static const Collider* Owner(b2Fixture* fixture);
    static bool InMask(const Collider& c, uint32_t layerMask) { return (layerMask >> c.Layer) & 1u; }
    void OnBeginContact(b2Fixture* a, b2Fixture* b);
    void CastRay(Vec3 origin, Vec3 direction, float length, RayCollector& collector, float maxFraction = 1.0f) const;
    void AddProxy(Collider& c);
    void RemoveProxy(Collider& c);
    void MoveProxy(Collider& c, b2Vec2 displacement);
    void Touch(int layer) { ++revisions[layer]; }
    void Wake(Collider& c);

    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactListener> listener;
    using ColliderMap = std::unordered_map<ColliderId, std::unique_ptr<Collider>>;
    ColliderMap colliders;
    std::vector<ColliderMap::node_type> spareEntries;  // destroyed colliders', for the next ones
    std::vector<ContactPair> newContacts;
    std::vector<Collider*> awake;  // bodies Box2D tests contacts of at the next Step
    // The broadphase of the ray and overlap queries, one tree per layer, so that a query walks
    // only what its mask accepts (the world's own tree holds every collider, for contacts).
    std::array<b2DynamicTree, 32> trees;
    std::array<int, 32> treeSizes{};
    uint32_t usedLayers = 0;  // bit per layer with at least one enabled collider
    std::array<uint64_t, 32> revisions{};
    uint32_t nextId = 1;
    std::vector<RayQuery>* queryLog = nullptr;
};

}  // namespace engine
