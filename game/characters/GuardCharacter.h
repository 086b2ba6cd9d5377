#pragma once
#include "game/characters/CharacterController.h"

namespace Vantor {

// A guard as the Vantor sees it. The guards themselves live in the layer above; the Vantor only
// needs to know whether it may take one from the front.
class GuardCharacter : public CharacterController {
public:
    virtual bool HasFrontShield() const = 0;
};

}  // namespace Vantor
