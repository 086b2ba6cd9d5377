#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "game/characters/CharacterController.h"
#include "game/flow/settings/VantorSettings.h"

namespace Vantor {

class HostageController;
class HostageContainer;

// The player's character. (Its combat, steering and pick-ups arrive with the Vantor's own
// work; this holds what the level run needs.)
class VantorController : public CharacterController {
public:
    VantorSettings settings;
    engine::Event<HostageController*> HostageSaved;
    engine::Event<> KeyCollected;
    HostageContainer* hostageContainer = nullptr;

    float GetHp() const { return hp; }
    float GetTotalHp() const { return totalHp; }
    void Awake() override;
    void Revive();

private:
    float hp = 100.0f;
    float totalHp = 100.0f;
};

}  // namespace Vantor
