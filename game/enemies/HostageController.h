#pragma once
#include "game/characters/CharacterController.h"

namespace Vantor {

// A hostage: waits until the Vantor reaches it, then follows.
class VantorController;

class HostageController : public CharacterController {
public:
    bool following = false;
    VantorController* Vantor = nullptr;
    void Follow(VantorController* vantor) {
        Vantor = vantor;
        following = true;
    }
    void StopFollowing() {
        Vantor = nullptr;
        following = false;
    }
};

}  // namespace Vantor
