#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/characters/GroundPlane.h"

namespace Vantor {

class VantorController;

// A finger held still on the Vantor makes a noise that draws the guards. Not switched off
// with the input: it works while the Vantor is dead and after the level is won.
class VantorNoise : public engine::Component {
public:
    VantorController* vantor = nullptr;  // the one on this node or above when not set
    float characterTouchRadius = 0.5f;
    float touchActivationTime = 0.3f;

    void Awake() override;
    void Update() override;

    bool ActivatingTouch() const { return activatingTouch; }
    float TouchTimer() const { return touchTimer; }

private:
    GroundPlane groundPlane;
    float touchTimer = 0.0f;
    engine::Vec2 touchScreenPos{};
    bool activatingTouch = false;
};

}  // namespace Vantor
