#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace Vantor {

class MovingComponent;
struct EnemySettings;

// What a guard's behaviour states may do with their guard. The states see only this, so each
// compiles and is tested on its own; `EnemyController` implements it.
class GuardBody {
public:
    virtual ~GuardBody() = default;

    // The guard's own node: where it stands, which way it faces, its name.
    virtual engine::Node& Body() = 0;
    virtual const EnemySettings& Tuning() const = 0;
    // Null when the guard has no movement.
    virtual MovingComponent* Movement() const = 0;
    virtual engine::Vec3 LookDirection() const = 0;
    // Turns the drawn cone red (or back).
    virtual void SetConeAlerted(bool on) = 0;
    // What the guard can shoot at now (a hostage in tow before the Vantor); null for nothing.
    virtual engine::Node* ShootableTarget() const = 0;
    // The Vantor to follow; null when there is none.
    virtual engine::Node* ChaseTarget() const = 0;
    // Fires the weapon at the target: the bullet, the shot's sound and the report to the others.
    virtual void FireAt(engine::Node& target) = 0;
    // Takes the guard out of play: no collider, no movement, no cone.
    virtual void Disable() = 0;
};

}  // namespace Vantor
