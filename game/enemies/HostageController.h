#pragma once
#include "game/characters/CharacterController.h"

namespace Vantor {

// A hostage: waits until the Vantor reaches it, then follows.
class HostageController : public CharacterController {
public:
    bool following = false;
};

}  // namespace Vantor
