#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Vantor {

// Shown once every level is finished: its button starts the levels again with a prestige.
class EndGameScreen : public engine::Component {
public:
    engine::Button* resetButton = nullptr;
    void Awake() override;
    void Open();
    void HandleReset();
};

}  // namespace Vantor
