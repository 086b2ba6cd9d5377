#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Vantor {

// The boot scene: one frame after it starts, the game scene replaces it.
class BootController : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine LoadGame();
};

}  // namespace Vantor
