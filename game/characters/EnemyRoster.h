#pragma once
#include "engine/core/Math.h"

namespace Vantor {

class FollowerCharacter;
class GuardCharacter;

// The guards of the running level, in placing order, and its waiting hostages. The level run provides it, so the Vantor and
// the touch input can find the guard near a touch without knowing the run.
class EnemyRoster {
public:
    virtual ~EnemyRoster() = default;
    virtual int GuardCount() const = 0;
    virtual GuardCharacter* GuardAt(int index) const = 0;
    // The first living hostage that still waits to be touched within `reach` of a ground
    // point, or none: a tap beside a hostage goes to fetch it.
    virtual FollowerCharacter* WaitingHostageNear(engine::Vec3 point, float reach) const = 0;
};

}  // namespace Vantor
