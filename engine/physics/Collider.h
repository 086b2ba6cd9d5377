#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderId.h"

namespace engine {

// A box or circle on its node, in the ground plane. `size.y` is the height, used for
// drawing and the navigation mesh only. Triggers report new overlaps to every component on
// both nodes as OnTriggerEnter.
class Collider : public Component {
public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec3 size{1, 1, 1};
    Vec3 center{};
    float radius = 0.5f;
    bool isTrigger = false;
    bool isStatic = false;  // walls and floors: never moved after creation

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetTrigger(bool on);
    bool IsTrigger() const { return isTrigger; }
    ColliderId Id() const { return id; }
    Vec3 WorldCenter() const;
    Vec3 WorldSize() const;
    // Pushes the node's pose to the physics world (the physics stage does it every frame).
    void SyncPose();

private:
    ColliderId id;
};

}  // namespace engine
