#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class ColliderShape { Box, Circle };

// What to build a collider from. Only x and z of the vectors matter: the
// physics plane is the ground plane.
struct ColliderDesc {
    ColliderShape Shape = ColliderShape::Box;
    Vec3 HalfExtents{0.5f, 0.5f, 0.5f};  // Box: half size along local x and z
    float Radius = 0.5f;                 // Circle
    Vec3 Offset{};                       // centre in the collider's local frame (turns with yaw)
    bool IsTrigger = false;
    bool IsStatic = false;  // walls; everything else is moved by the caller each frame
    int Layer = 0;          // 0..31, tested against ray and overlap masks
    void* UserData = nullptr;

    static ColliderDesc Box(Vec3 halfExtents) {
        ColliderDesc d;
        d.Shape = ColliderShape::Box;
        d.HalfExtents = halfExtents;
        return d;
    }
    static ColliderDesc Circle(float radius) {
        ColliderDesc d;
        d.Shape = ColliderShape::Circle;
        d.Radius = radius;
        return d;
    }
};

}  // namespace engine
