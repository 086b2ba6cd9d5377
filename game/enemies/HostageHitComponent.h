#pragma once
#include "game/characters/HitComponent.h"

namespace Vantor {

// A hostage's bullet receiver: any hit kills a living hostage.
class HostageHitComponent : public HitComponent {
public:
    void Hit(float damage) override;
};

}  // namespace Vantor
