#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Receives bullet hits on a character.
class HitComponent : public engine::Component {
public:
    virtual void Hit(float damage) = 0;
};

}  // namespace Vantor
