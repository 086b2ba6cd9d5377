/*
 * Runs the frame's physics stage and translates the answers of PhysicsWorld, which knows colliders
 * by id and user pointer, into Collider pointers. Step pushes poses, finds the new contacts and
 * then delivers each to both sides. Step and the RaycastAll that fills a vector work in member
 * buffers to save allocations, so neither may run twice at once, even though the ray query is
 * const.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"

namespace engine {

Physics::Physics() { World::Current().AddSystem(Stage::Physics, this); }

Physics::~Physics() {
    if (World::HasCurrent()) World::Current().RemoveSystem(this);
}

void Physics::Add(Collider* c) {
    // Static colliders stay off the list, so Step never pushes their pose. Adding one twice has no
    // further effect.
    if (!c->isStatic && std::find(moving.begin(), moving.end(), c) == moving.end()) moving.push_back(c);
}

void Physics::Remove(Collider* c) { std::erase(moving, c); }

void Physics::Step(float) {
    // Poses go in before the world steps, so the contacts found belong to this frame's positions.
    for (Collider* c : moving)
        if (c->Id().IsValid()) world.SetTransform(c->Id(), c->node().Position(), c->node().Yaw());
    world.Step();
    // Handlers may destroy colliders: work on a copy and look each one up again.
    std::vector<ContactPair>& contacts = contactScratch;
    contacts.assign(world.NewContacts().begin(), world.NewContacts().end());
    // A collider switched off earlier in this step (a guard that died, a collected key) makes no
    // more contacts, whatever Box2D found before.
    auto live = [](Ref<Collider>& c) { return c && c->Enabled() && c->node().ActiveInHierarchy(); };
    for (const ContactPair& pair : contacts) {
        // UserData gives null for an id that no longer resolves, and live then refuses the pair.
        Ref<Collider> a(static_cast<Collider*>(world.UserData(pair.A)));
        Ref<Collider> b(static_cast<Collider*>(world.UserData(pair.B)));
        auto deliver = [this, &live](Ref<Collider>& self, Ref<Collider>& other) {
            if (!live(self) || !live(other)) return;
            std::vector<Component*>& comps = componentScratch;
            comps.clear();
            for (auto& c : self->node().Components()) comps.push_back(c.get());
            for (Component* c : comps) {
                // Asked again before each component, because the handler just run may have
                // switched off or destroyed either collider.
                if (!live(self) || !live(other)) return;
                World::Current().DeliverTriggerEnter(*c, *other);
            }
        };
        deliver(a, b);
        // If a handler on the first side disables either collider, the second side hears nothing
        // of the contact.
        deliver(b, a);
    }
}

namespace {
PhysicsHit Convert(const RayHit& h) {
    // The void pointer is cast straight back, so the user data of every collider in this world
    // must have been stored as a Collider pointer.
    return {static_cast<Collider*>(h.UserData), h.Point, h.Distance, h.Normal};
}
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float length, uint32_t layerMask, PhysicsHit& hit) const {
    RayHit h;
    // On a miss hit keeps whatever the caller had in it, so read it only after true.
    if (!world.RaycastFirst(origin, direction, length, layerMask, h)) return false;
    hit = Convert(h);
    return true;
}

bool Physics::RaycastUntil(Vec3 origin, Vec3 direction, float length, float stopAt, uint32_t layerMask,
                           PhysicsHit& hit, bool* tied) const {
    RayHit h;
    // Unlike hit, tied is written on a miss as well, when the caller passes it.
    if (!world.RaycastFirstUntil(origin, direction, length, stopAt, layerMask, h, tied)) return false;
    hit = Convert(h);
    return true;
}

std::vector<PhysicsHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask) const {
    std::vector<PhysicsHit> out;
    RaycastAll(origin, direction, length, layerMask, out);
    return out;
}

void Physics::RaycastAll(Vec3 origin, Vec3 direction, float length, uint32_t layerMask,
                         std::vector<PhysicsHit>& hits) const {
    world.RaycastAll(origin, direction, length, layerMask, rayScratch);
    hits.clear();
    // PhysicsWorld has already sorted the hits nearest first, and converting them one by one keeps
    // that order.
    for (const RayHit& h : rayScratch) hits.push_back(Convert(h));
}

std::vector<Collider*> Physics::OverlapCircle(Vec3 center, float radius, uint32_t layerMask) const {
    std::vector<Collider*> out;
    // The ids arrive sorted and are handed out in rising order, so the result lists older
    // colliders first, whatever order the search met them in.
    for (ColliderId id : world.OverlapCircle(center, radius, layerMask))
        out.push_back(static_cast<Collider*>(world.UserData(id)));
    return out;
}

}  // namespace engine
