#pragma once
#include "game/characters/CharacterController.h"

namespace Vantor {

class VantorController;

// A hostage as the Vantor sees it: something that walks after it once touched.
class FollowerCharacter : public CharacterController {
public:
    virtual void Follow(VantorController* vantor) = 0;
    virtual void StopFollowing() = 0;
};

}  // namespace Vantor
