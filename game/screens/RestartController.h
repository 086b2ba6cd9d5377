#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class Node;
}

namespace Vantor {

struct AdResult;

// The revive panel: after the Vantor's death it offers to continue for a video while a
// timer runs down; a finished video revives the Vantor where it fell, while declining, a
// skipped video or the end of the timer reloads the game scene with the same level.
class RestartController : public engine::Component {
public:
    engine::Button* continueButton = nullptr;
    engine::Button* noThanksButton = nullptr;  // its node carries an ObjectActivator
    engine::Node* topTimerImage = nullptr;
    engine::Node* bottomTimerImage = nullptr;
    float closeTimer = 0.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Open();
    void HandleContinue();
    void HandleNoThanks();
    void HandleAdFinished(const AdResult& result);
    void ShowNoThanksButton();

private:
    void SetButtonsInteractable(bool on);

    bool videoOpen = false;    // Continue was pressed and its result has not come yet
    bool choiceTaken = false;  // the panel is reloading the level: nothing else may act
};

}  // namespace Vantor
