/*
 * Turns an Escape press into one of two actions: closing an open upgrade screen or, during play,
 * setting a flag in the current world. TakePauseRequest reads that flag and clears it, so one
 * request is reported once however many frames follow.
 */
#include "game/run/BackKey.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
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
    if (!engine::World::HasCurrent()) return false;
    bool& asked = engine::World::Current().Get<PauseRequest>().asked;
    bool r = asked;
    asked = false;
    return r;
}

// A level in progress: the Vantor up, a guard left, no end-of-level panel open.
bool BackKey::Playing() const {
    VantorGame* game = VantorGame::Instance;
    // Shown also rejects null, so gameUi is checked here before the next line reads its panels.
    if (!game || !game->vantor || !game->vantor->alive || !Shown(gameUi)) return false;
    if (Shown(gameUi->restartController) || Shown(gameUi->winScreen)) return false;
    for (const EnemyController* e : game->enemies)
        if (e && e->alive) return true;
    return false;
}

void BackKey::Update() {
    if (!engine::Input::Get().Keys().Pressed(engine::Key::Escape)) return;
    // The upgrade screen is tried first, so one press never both closes it and asks for a pause.
    if (menuUi && menuUi->upgradeScreen && menuUi->upgradeScreen->ActiveInHierarchy()) {
        menuUi->CloseUpgradeScreen();
    } else if (Playing()) {
        engine::Log::Info("Paused by the player");
        engine::World::Current().Get<PauseRequest>().asked = true;
    }
}

}  // namespace Vantor
