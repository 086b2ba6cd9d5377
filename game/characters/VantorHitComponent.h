#pragma once
#include "game/characters/HitComponent.h"

namespace Vantor {

class VantorHpComponent;

// Bullet hits on the Vantor go to its hit points.
class VantorHitComponent : public HitComponent {
public:
    VantorHpComponent* hpComp = nullptr;  // the one on this node when not set

    void Awake() override;
    void Hit(float damage) override;
};

}  // namespace Vantor
