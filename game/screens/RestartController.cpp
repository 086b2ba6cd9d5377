#include "game/screens/RestartController.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/model/Scenes.h"
#include "game/model/settings/GameSettings.h"

namespace Vantor {

void RestartController::Awake() {
    if (continueButton) continueButton->Click.Subscribe(this, "HandleContinue", [this] { HandleContinue(); });
    if (noThanksButton) noThanksButton->Click.Subscribe(this, "HandleNoThanks", [this] { HandleNoThanks(); });
}

void RestartController::Open() {
    node().SetActive(true);
    if (noThanksButton) noThanksButton->node().SetActive(false);
    Invoke("ShowNoThanksButton", 3.0f, [this] { ShowNoThanksButton(); });
    closeTimer = GameSettings::Instance()->ReviveButtonDuration;
    // No video service yet: the continue offer cannot be taken.
    if (continueButton) continueButton->interactable = false;
}

void RestartController::ShowNoThanksButton() {
    if (noThanksButton) noThanksButton->node().SetActive(true);
}

void RestartController::Update() {
    float duration = GameSettings::Instance()->ReviveButtonDuration;
    engine::Vec3 scale{duration > 0 ? closeTimer / duration : 0.0f, 1, 1};
    if (topTimerImage) topTimerImage->localScale = scale;
    if (bottomTimerImage) bottomTimerImage->localScale = scale;
    closeTimer -= engine::Time::deltaTime;
    if (closeTimer < 0) HandleNoThanks();
}

void RestartController::HandleContinue() {}

void RestartController::HandleNoThanks() { world().LoadScene(Scenes::GameEnterScene); }

}  // namespace Vantor
