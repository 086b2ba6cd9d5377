/*
 * Creates a physics collider from a node's shape, scale and pose, and holds its id until the
 * component is disabled. SetTrigger and SyncPose pass changes on while the id is valid, but size,
 * radius, centre and scale reach physics only in OnEnable.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

namespace engine {

void Collider::OnEnable() {
    ColliderDesc d;
    d.Shape = shape == Shape::Box ? ColliderShape::Box : ColliderShape::Circle;
    Vec3 s = node().LossyScale();
    d.HalfExtents = {size.x * s.x * 0.5f, size.y * s.y * 0.5f, size.z * s.z * 0.5f};
    // The larger ground scale keeps the circle round: radius 0.5 with x scale 1 and z scale 3
    // gives 1.5.
    d.Radius = radius * std::max(s.x, s.z);
    d.Offset = center.Scaled(s);
    d.IsTrigger = isTrigger;
    d.IsStatic = isStatic;
    d.Layer = node().layer;
    d.UserData = this;
    id = Physics::Get().Raw().Create(d, node().Position(), node().Yaw());
    Physics::Get().Add(this);
}

void Collider::OnDisable() {
    if (!World::HasCurrent()) return;
    if (id.IsValid()) Physics::Get().Raw().Destroy(id);
    Physics::Get().Remove(this);
    // Cleared so that the repeat call from OnDestroy does not destroy the collider twice.
    id = {};
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::SetTrigger(bool on) {
    isTrigger = on;
    if (id.IsValid()) Physics::Get().Raw().SetTrigger(id, on);
}

Vec3 Collider::WorldCenter() const { return node().TransformPoint(center); }

Vec3 Collider::WorldSize() const {
    if (shape == Shape::Circle) {
        Vec3 s = node().LossyScale();
        float d = radius * 2 * std::max(s.x, s.z);
        return {d, size.y * s.y, d};
    }
    return size.Scaled(node().LossyScale());
}

void Collider::SyncPose() {
    if (id.IsValid()) Physics::Get().Raw().SetTransform(id, node().Position(), node().Yaw());
}

}  // namespace engine
