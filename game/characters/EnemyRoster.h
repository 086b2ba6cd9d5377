#pragma once

namespace Vantor {

class GuardCharacter;

// The guards of the running level, in placing order. The level run provides it, so the Vantor and
// the touch input can find the guard near a touch without knowing the run.
class EnemyRoster {
public:
    virtual ~EnemyRoster() = default;
    virtual int GuardCount() const = 0;
    virtual GuardCharacter* GuardAt(int index) const = 0;
};

}  // namespace Vantor
