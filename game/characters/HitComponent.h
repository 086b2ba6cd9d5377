#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Receives bullet hits on a character; the base ignores them.
class HitComponent : public engine::Component {
public:
    virtual void Hit(float damage) { (void)damage; }
};

}  // namespace Vantor
