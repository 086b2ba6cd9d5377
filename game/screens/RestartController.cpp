/*
 * Runs the choice between watching a video and restarting the level after a death. Open resets the
 * timer and both flags, and Update drains the timer. The buttons, the timer's end and the video's
 * result lead to one of two ends: LevelReviver revives, or HandleNoThanks loads the scene again.
 * videoOpen blocks a second request while one is pending, and choiceTaken makes the reload final
 * until the next Open.
 */
#include "game/screens/RestartController.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/effects/ObjectActivator.h"
#include "game/model/Scenes.h"
#include "game/model/settings/GameSettings.h"
#include "game/screens/LevelReviver.h"
#include "game/screens/VideoOffer.h"
#include "game/services/AdPlaces.h"
#include "game/services/AdResult.h"
#include "game/services/AdStatus.h"
#include "game/services/AnTracker.h"

namespace Vantor {

namespace {

// A node with an ObjectActivator is switched through it, so the activator decides how it comes and
// goes; a plain node is toggled directly.
void Show(engine::Node& node, bool on) {
    if (auto* activator = node.GetComponent<ObjectActivator>()) {
        on ? activator->Activate() : activator->Deactivate();
        return;
    }
    node.SetActive(on);
}

}  // namespace

void RestartController::Awake() {
    if (continueButton) continueButton->Click.Subscribe(this, "HandleContinue", [this] { HandleContinue(); });
    if (noThanksButton) noThanksButton->Click.Subscribe(this, "HandleNoThanks", [this] { HandleNoThanks(); });
}

void RestartController::OnDestroy() {
    if (continueButton) continueButton->Click.UnsubscribeAll(this);
    if (noThanksButton) noThanksButton->Click.UnsubscribeAll(this);
}

void RestartController::Open() {
    Show(node(), true);
    if (noThanksButton) Show(noThanksButton->node(), false);
    CancelInvoke("ShowNoThanksButton");  // one left from an earlier death must not cut this wait short
    Invoke("ShowNoThanksButton", 3.0f, [this] { ShowNoThanksButton(); });
    // The full time again on each opening, since Update may have left the timer partly run down.
    closeTimer = GameSettings::Instance()->ReviveButtonDuration;
    videoOpen = false;
    choiceTaken = false;
    if (noThanksButton) noThanksButton->interactable = true;
    // Asked once: a video that loads while the panel is open does not enable Continue.
    bool videoReady = VideoReady();
    if (continueButton) continueButton->interactable = videoReady;
    if (videoReady && AnTracker::Instance) AnTracker::Instance->TrackAdOffer(AdPlaces::ReviveButton);
}

void RestartController::ShowNoThanksButton() {
    if (noThanksButton) Show(noThanksButton->node(), true);
}

void RestartController::Update() {
    float duration = GameSettings::Instance()->ReviveButtonDuration;
    // Taken before this frame's time is subtracted, so the first frame shows full bars; 2 s left
    // of 5 gives a width of 0.4. A duration of 0 gives an empty bar instead of a division by zero.
    engine::Vec3 scale{duration > 0 ? closeTimer / duration : 0.0f, 1, 1};
    if (topTimerImage) topTimerImage->localScale = scale;
    if (bottomTimerImage) bottomTimerImage->localScale = scale;
    closeTimer -= engine::Time::deltaTime;
    // The timer stays below zero until the scene changes, so this can run on several frames;
    // choiceTaken lets only the first call through.
    if (closeTimer < 0) HandleNoThanks();
}

void RestartController::SetButtonsInteractable(bool on) {
    if (continueButton) continueButton->interactable = on;
    if (noThanksButton) noThanksButton->interactable = on;
}

// Inert from the press until the result: a second press would ask for a second video.
void RestartController::HandleContinue() {
    if (videoOpen || choiceTaken) return;
    videoOpen = true;
    if (continueButton) continueButton->interactable = false;
    ShowVideo(this, &RestartController::HandleAdFinished, AdPlaces::ReviveButton);
}

void RestartController::HandleAdFinished(const AdResult& result) {
    videoOpen = false;
    // Once the reload is chosen a late result is dropped, or it would revive into a scene already
    // on its way out.
    if (choiceTaken) return;
    switch (result.Status) {
        case AdStatus::Finished:
            Show(node(), false);
            if (auto* reviver = world().FindComponent<LevelReviver>()) reviver->Revive();
            if (noThanksButton) noThanksButton->node().SetActive(false);
            break;
        case AdStatus::Skipped: HandleNoThanks(); break;
        case AdStatus::Failed:  // the offer stays; the timer keeps running
            // videoOpen is already cleared above, so the next press can ask for another video.
            if (continueButton) continueButton->interactable = true;
            break;
    }
}

// Declining, the timer's end and a skipped video all come here; the first one reloads.
void RestartController::HandleNoThanks() {
    if (choiceTaken) return;
    choiceTaken = true;
    SetButtonsInteractable(false);
    world().LoadScene(Scenes::GameEnterScene);
}

}  // namespace Vantor
