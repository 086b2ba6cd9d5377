#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class Node;
}

namespace Vantor {

// The revive panel: after the Vantor's death it offers to continue for a video while a
// timer runs down; declining or running out reloads the game scene with the same level.
class RestartController : public engine::Component {
public:
    engine::Button* continueButton = nullptr;
    engine::Button* noThanksButton = nullptr;
    engine::Node* topTimerImage = nullptr;
    engine::Node* bottomTimerImage = nullptr;
    float closeTimer = 0.0f;

    void Awake() override;
    void Update() override;
    void Open();
    void HandleContinue();
    void HandleNoThanks();
    void ShowNoThanksButton();
};

}  // namespace Vantor
