/*
 * Decides what a player meets on entry. A profile level below the level count is loaded
 * additively, its number serving as the scene name; past the last level the end screen opens
 * instead. A loaded level then either waits behind the menu for HandlePlayButton or goes on to
 * RestartLevel by itself. Both routes end in VantorGame::Play.
 */
#include "game/flow/GameEnterScene.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/Level.h"
#include "game/flow/Player.h"
#include "game/flow/SceneParams.h"
#include "game/flow/VantorGame.h"
#include "game/flow/settings/GameSettings.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/MainMenuUi.h"
#include "game/screens/VantorUi.h"

namespace Vantor {

void GameEnterScene::Awake() {
    game = world().FindComponent<VantorGame>();
    const GameSettings& settings = *GameSettings::Instance();
    int level = Player::Instance->Level;
    if (level < settings.Levels.GetLevelsCount()) {
        if (gameUi) gameUi->Hide(false);
        if (menuUi) menuUi->Show(false);
        world().LoadScene(std::to_string(level), engine::LoadSceneMode::Additive);
        levelLoaded = true;
        StartRoutine(ApplyWallMaterial());
    } else if (endGame) {
        // The end screen stands alone: a menu left behind it would start a level that is not there.
        if (gameUi) gameUi->Hide(false);
        if (menuUi) menuUi->Hide(false);
        endGame->Open();
    }

    ReplayLevelParam* marker = world().FindComponent<ReplayLevelParam>();
    // With MenuShownInLevel at 3, levels 0 to 2 start without the menu and level 3 waits for the
    // play button, unless a replay marker is present.
    if (!marker && level >= settings.MenuShownInLevel) return;
    if (!levelLoaded) return;
    if (menuUi) menuUi->Hide(false);
    if (gameUi) gameUi->Show(false);
    Invoke("RestartLevel", 0.01f, [this] { RestartLevel(); });
    // Removing the marker makes it count for one replay; left in place, it would skip the menu on
    // the next entry too.
    if (marker) world().Destroy(&marker->node());
}

void GameEnterScene::HandlePlayButton() { StartLevel(); }

void GameEnterScene::StartLevel() {
    if (menuUi) menuUi->Hide(true);
    if (gameUi) gameUi->Show(true);
    if (game) game->Play();
}

void GameEnterScene::RestartLevel() {
    if (menuUi) menuUi->Hide(false);
    if (gameUi) gameUi->Show(false);
    if (game) game->Play();
}

engine::Routine GameEnterScene::ApplyWallMaterial() {
    // The level scene was requested just before this routine started, so its Level node is looked
    // up a frame later.
    co_await engine::NextFrame();
    const LevelDefinition& def = GameSettings::Instance()->Levels.GetLevelDefinition(Player::Instance->Level);
    if (!def.ReskinableMaterial) co_return;
    Level* level = world().FindComponent<Level>();
    if (!level) co_return;
    engine::Color color = def.ReskinableMaterial->Color;
    if (engine::Node* around = level->node().Find("Walls/Around"))
        if (auto* r = around->GetComponent<engine::MeshRenderer>()) r->color = color;
    if (engine::Node* inner = level->node().Find("Walls/Inner")) {
        for (auto& child : inner->Children()) {
            // This is a substring test, so "Cube_1 (2)" and "Cube_10" are recoloured as well.
            if (child->name.find("Cube_1") == std::string::npos) continue;
            if (auto* r = child->GetComponentInChildren<engine::MeshRenderer>(true)) r->color = color;
        }
    }
}

}  // namespace Vantor
