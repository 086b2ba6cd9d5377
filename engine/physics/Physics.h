#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;

struct PhysicsHit {
    Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0;
    Vec3 normal{};
};

// The world's physics: colliders of live nodes, the frame's physics stage (poses pushed,
// contacts delivered as OnTriggerEnter), and rays.
class Physics : public System {
public:
    Physics();
    ~Physics() override;
    static Physics& Get() { return World::Current().Get<Physics>(); }

    PhysicsWorld& Raw() { return world; }
    void Step(float dt) override;

    bool Raycast(Vec3 origin, Vec3 direction, float length, uint32_t layerMask, PhysicsHit& hit) const;
    // See PhysicsWorld::RaycastFirstUntil.
    bool RaycastUntil(Vec3 origin, Vec3 direction, float length, float stopAt, uint32_t layerMask,
                      PhysicsHit& hit, bool* tied = nullptr) const;
    std::vector<PhysicsHit> RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask) const;
    // The same into `hits` (cleared first), whose storage is kept from call to call.
    void RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask,
                    std::vector<PhysicsHit>& hits) const;
    std::vector<Collider*> OverlapCircle(Vec3 center, float radius, uint32_t layerMask) const;

    void Add(Collider* c);
    void Remove(Collider* c);

private:
    PhysicsWorld world;
    std::vector<Collider*> moving;
    mutable std::vector<RayHit> rayScratch;
    std::vector<ContactPair> contactScratch;
    std::vector<Component*> componentScratch;
};

}  // namespace engine
