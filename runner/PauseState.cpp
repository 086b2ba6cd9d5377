/*
 * Merges several independent reasons to pause into one state of the game. Each setter stores its
 * reason and calls Apply, which passes on changes only.
 */
#include "runner/PauseState.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/compose/GameApp.h"

namespace runner {

void PauseState::Apply() {
    bool outside = scriptPaused || byPlayer || background;
    // covered is left out, so a cover pauses the game without a call to outsideChanged.
    if (outside != outsidePaused) {
        outsidePaused = outside;
        if (outsideChanged) outsideChanged(outside);
    }
    bool want = outside || covered;
    if (want == paused) return;
    paused = want;
    game.SetPaused(paused);
}

void PauseState::SetScriptPaused(bool p) {
    scriptPaused = p;
    Apply();
}

void PauseState::SetCovered(bool on) {
    covered = on;
    Apply();
}

void PauseState::SetBackground(bool away) {
    background = away;
    Apply();
}

void PauseState::TakePlayerRequest() {
    // The request is taken last, so it is left alone while the game is already paused.
    if (byPlayer || paused || !Vantor::GameApp::TakePauseRequest()) return;
    byPlayer = true;
    Apply();
}

bool PauseState::ListenForResume(float dt) {
    // True means this call stepped the input.
    if (!byPlayer || covered || scriptPaused) return false;
    engine::Input::Get().Step(dt);
    if (!engine::Input::Get().Keys().Pressed(engine::Key::Escape)) return true;
    engine::Log::Info("Resumed by the player");
    byPlayer = false;
    Apply();
    return true;
}

}  // namespace runner
