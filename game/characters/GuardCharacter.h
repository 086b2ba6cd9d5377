#pragma once
#include "game/characters/CharacterController.h"

namespace Vantor {

// A guard as the Vantor sees it. The guards themselves live in the layer above; the Vantor only
// needs to know whether it may take one from the front and whether one has it in sight.
class GuardCharacter : public CharacterController {
public:
    virtual bool HasFrontShield() const = 0;
    // Whether the guard's sight sector holds the target, unhidden, right now (no detection is
    // started by asking).
    virtual bool HasInSight(const engine::Node& target) const = 0;
};

}  // namespace Vantor
