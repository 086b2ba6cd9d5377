/*
 * Start returns at once, and the scene load is requested from a routine that resumes a frame
 * later.
 */
#include "game/run/BootController.h"

#include "engine/core/World.h"
#include "game/model/Scenes.h"

namespace Vantor {

void BootController::Start() { StartRoutine(LoadGame()); }

engine::Routine BootController::LoadGame() {
    co_await engine::NextFrame();
    world().LoadScene(Scenes::GameEnterScene);
}

}  // namespace Vantor
