#include "game/run/Tutorial.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tiled/SceneSource.h"
#include "engine/ui/Label.h"
#include "game/enemies/EnemyController.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/run/VantorGame.h"
#include "game/services/AnTracker.h"

namespace Vantor {

void Tutorial::Awake() {
    if (auto* hub = VantorEvents::Instance) {
        hub->LevelStarted.Subscribe(this, &Tutorial::HandleLevelStarted);
        hub->EnemyKilled.Subscribe(this, &Tutorial::HandleCharacterKilled);
        hub->HostageSaved.Subscribe(this, &Tutorial::HandleHostageSaved);
        hub->AllEnemiesKilled.Subscribe(this, "HideTip", [this] { HideTip(); });  // nothing to do any more
    }
    HideHand();
    HideTip();
}

void Tutorial::OnDestroy() {
    if (auto* hub = VantorEvents::Instance) {
        hub->LevelStarted.Unsubscribe(this, &Tutorial::HandleLevelStarted);
        hub->EnemyKilled.Unsubscribe(this, &Tutorial::HandleCharacterKilled);
        hub->HostageSaved.Unsubscribe(this, &Tutorial::HandleHostageSaved);
        hub->AllEnemiesKilled.Unsubscribe(this, "HideTip");
    }
}

// The hand stays over the first guard as it patrols.
void Tutorial::Update() {
    if (!handGo || !handGo->ActiveSelf()) return;
    if (EnemyController* guard = handGuard.Get(); guard && guard->alive) handGo->SetPosition(guard->node().Position());
}

void Tutorial::HandleLevelStarted(int level) {
    bool firstPass = Player::Instance && Player::Instance->Prestige == 0;
    hostageTip = false;
    HideTip();
    if (level == 0 && firstPass) {
        StartTutorial();
        tutorialRunning = true;
    } else {
        tutorialRunning = false;
    }
    VantorGame* game = VantorGame::Instance;
    if (firstPass && game && game->Result().TotalHostages > 0 && FirstLevelWithHostages(level)) {
        hostageTip = true;
        if (!tutorialRunning) ShowTip(kHostageTip);  // else once the first guard is down
    }
}

// The guards of the level now running, living ones only: a guard already down must not be sent
// back to patrol, and a guard of the attempt before a restart is not one of them.
EnemyController* Tutorial::Guard(int index) const {
    if (VantorGame* game = VantorGame::Instance)
        for (EnemyController* e : game->Enemies())
            if (e->Index() == index && e->alive) return e;
    return nullptr;
}

void Tutorial::StartTutorial() {
    if (EnemyController* second = Guard(1)) second->SetAnimationTrigger("stand");
    handGuard = Guard(0);
    if (EnemyController* first = handGuard.Get()) {
        ShowHand(first->node().Position());
        ShowTip(kGuardTip);
    }
}

void Tutorial::ShowHand(engine::Vec3 position) {
    if (!handGo) return;
    handGo->SetPosition(position);
    handGo->SetActive(true);
}

void Tutorial::HideHand() {
    if (handGo) handGo->SetActive(false);
}

void Tutorial::ShowTip(const std::string& text) {
    if (tipTF) tipTF->text = text;
    if (tipGo) tipGo->SetActive(true);
}

void Tutorial::HideTip() {
    if (tipGo) tipGo->SetActive(false);
}

void Tutorial::HandleCharacterKilled(EnemyController* character) {
    if (!tutorialRunning || !character || character->Index() != 0) return;
    HideHand();
    HideTip();
    if (hostageTip) ShowTip(kHostageTip);
    if (EnemyController* second = Guard(1)) second->SetAnimationTrigger("patrol");
    if (AnTracker::Instance) AnTracker::Instance->TutorialFinished();
}

void Tutorial::HandleHostageSaved(HostageController*) {
    if (!hostageTip) return;
    hostageTip = false;
    HideTip();
}

// The level places hostages by the catalogue's rule and when its scene holds hostage spots; an
// earlier level that does both would have taught it already.
bool Tutorial::FirstLevelWithHostages(int level) {
    const GameSettings* settings = GameSettings::Instance();
    int every = settings ? settings->Levels.HostagesEachLevels : 0;
    if (every <= 0) return false;
    for (int earlier = every - 1; earlier < level; earlier += every) {
        std::string path = "Levels/" + std::to_string(earlier);
        if (!engine::scene_source::Exists(path)) continue;
        for (const auto& root : engine::scene_source::BuildRoots(path))
            if (const engine::Node* spots = root->FindDeep("Hostage"); spots && spots->ChildCount() > 0) return false;
    }
    return true;
}

}  // namespace Vantor
