#include "game/run/BackKey.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/run/VantorGame.h"
#include "game/screens/MainMenuUi.h"
#include "game/screens/RestartController.h"
#include "game/screens/VantorUi.h"
#include "game/screens/WinScreen.h"

namespace Vantor {

namespace {
bool Shown(const engine::Component* c) { return c && c->node().ActiveInHierarchy(); }
}  // namespace

bool BackKey::TakePauseRequest() {
    bool r = pauseRequested;
    pauseRequested = false;
    return r;
}

// A level in progress: the Vantor up, a guard left, no end-of-level panel open.
bool BackKey::Playing() const {
    VantorGame* game = VantorGame::Instance;
    if (!game || !game->vantor || !game->vantor->alive || !Shown(gameUi)) return false;
    if (Shown(gameUi->restartController) || Shown(gameUi->winScreen)) return false;
    for (const EnemyController* e : game->enemies)
        if (e && e->alive) return true;
    return false;
}

void BackKey::Update() {
    if (!engine::Input::Get().Keys().Pressed(engine::Key::Escape)) return;
    if (menuUi && menuUi->upgradeScreen && menuUi->upgradeScreen->ActiveInHierarchy()) {
        menuUi->CloseUpgradeScreen();
    } else {
        RequestPause();
    }
}

void BackKey::RequestPause() {
    if (!Playing() || pauseRequested) return;
    engine::Log::Info("Paused by the player");
    pauseRequested = true;
}

}  // namespace Vantor
