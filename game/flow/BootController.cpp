/*
 * Loads the game's entry scene from a routine one frame after Start, rather than inside Start
 * itself.
 */
#include "game/flow/BootController.h"

#include "engine/core/World.h"
#include "game/flow/Scenes.h"

namespace Vantor {

void BootController::Start() { StartRoutine(LoadGame()); }

engine::Routine BootController::LoadGame() {
    co_await engine::NextFrame();
    world().LoadScene(Scenes::GameEnterScene);
}

}  // namespace Vantor
