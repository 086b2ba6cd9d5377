/*
 * Awake hides the rows and wires the button, and Open starts a routine that reveals them one after
 * another once the backdrop is dark. The button is the way out: it raises the prestige and reloads
 * the game scene. Each row and the image may be null, in which case its step is skipped but the
 * pauses remain.
 */
#include "game/screens/EndGameScreen.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/model/Player.h"
#include "game/model/Scenes.h"
#include "game/screens/BackdropFade.h"

namespace Vantor {

namespace {
engine::Button* ButtonOf(engine::Node* node) { return node ? node->GetComponent<engine::Button>() : nullptr; }
}  // namespace

void EndGameScreen::Awake() {
    for (engine::Node* row : {finishedGo, textGo, buttonGo})
        if (row) row->SetActive(false);
    if (auto* b = ButtonOf(buttonGo)) b->Click.Subscribe(this, "HandleReset", [this] { HandleReset(); });
}

void EndGameScreen::OnDestroy() {
    // The click callback captures this, so it must not outlast the screen.
    if (auto* b = ButtonOf(buttonGo)) b->Click.UnsubscribeAll(this);
}

void EndGameScreen::Open() {
    node().SetActive(true);
    StartRoutine(Opening());
}

engine::Routine EndGameScreen::Opening() {
    // Nothing is revealed until the fade has finished; the button then follows 1.5 s later, after
    // three pauses of 0.5 s.
    co_await engine::Wait(StartRoutine(FadeBackdrop(bgImage, {0, 0, 0, 1})));
    co_await engine::WaitSeconds{0.5};
    if (finishedGo) finishedGo->SetActive(true);
    co_await engine::WaitSeconds{0.5};
    if (textGo) textGo->SetActive(true);
    co_await engine::WaitSeconds{0.5};
    if (buttonGo) buttonGo->SetActive(true);
}

void EndGameScreen::HandleReset() {
    // One new pass per screen: a second tap before the load completes must not count again.
    if (auto* b = ButtonOf(buttonGo)) b->interactable = false;
    // Must precede the load, so that the new scene starts from the changed player state.
    Player::Instance->DoPrestige();
    world().LoadScene(Scenes::GameEnterScene);
}

}  // namespace Vantor
