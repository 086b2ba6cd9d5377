#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/RayHit.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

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
    // Valid until the next Step; Destroy and the setters leave it untouched.
    const std::vector<ContactPair>& NewContacts() const { return newContacts; }

    // Rays run along the ground plane: the direction is flattened to (x, z), and a
    // collider that contains the origin is not reported.
    bool RaycastFirst(Vec3 origin, Vec3 direction, float length, uint32_t layerMask, RayHit& hit) const;
    std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask) const;

    // Enabled colliders on the mask that overlap the circle, in id order.
    std::vector<ColliderId> OverlapCircle(Vec3 center, float radius, uint32_t layerMask) const;

private:
    struct Collider {
        ColliderId Id;
        b2Body* Body = nullptr;
        int Layer = 0;
        bool IsTrigger = false;
        void* UserData = nullptr;
    };
    class ContactListener;
    class RayCollector;
    class OverlapCollector;

    Collider* Find(ColliderId id) const;
    static const Collider* Owner(b2Fixture* fixture);
    static bool InMask(const Collider& c, uint32_t layerMask) { return (layerMask >> c.Layer) & 1u; }
    void OnBeginContact(b2Fixture* a, b2Fixture* b);
    void CastRay(Vec3 origin, Vec3 direction, float length, RayCollector& collector) const;

    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactListener> listener;
    std::unordered_map<ColliderId, std::unique_ptr<Collider>> colliders;
    std::vector<ContactPair> newContacts;
    uint32_t nextId = 1;
};

}  // namespace engine
