/*
 * Runs one attempt at a level: Play builds the characters from the level's spawn spots, then
 * events from those characters drive everything until a win or restart panel comes up. The killed,
 * saved and collected handlers keep levelResult current and pass the new numbers to the display.
 * The attempt ends when the guard list runs empty or the Vantor dies; both ends switch off input,
 * clear bullets and show their panel through a delayed Invoke. Play resets levelResult and
 * savedHostages before placing, while PlaceEnemies and PlaceHostages clear their own lists.
 */
#include "game/run/VantorGame.h"

#include <algorithm>

#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "game/characters/KeyController.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorHpComponent.h"
#include "game/characters/VantorInput.h"
#include "game/stage/EffectManager.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/HostageController.h"
#include "game/stage/FollowCamera.h"
#include "game/stage/Level.h"
#include "game/model/Player.h"
#include "game/model/Utils.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/screens/VantorUi.h"
#include "game/services/AnTracker.h"

namespace Vantor {

using engine::Node;
using engine::Vec3;

namespace {
const GameSettings& Settings() { return *GameSettings::Instance(); }
Node* LevelRoot() {
    Level* level = engine::World::Current().FindComponent<Level>();
    return level ? &level->node() : nullptr;
}
}  // namespace

void VantorGame::Connect(FollowCamera* camera, VantorUi* ui) {
    vc = camera;
    gameUi = ui;
}

// Takes over a character as it stands; unlike CreateVantor it subscribes to none of its events, so
// its death does not reach HandleVantorDied through here.
void VantorGame::Adopt(VantorController& character) {
    vantor = &character;
    vantor->roster = this;
}

void VantorGame::Adopt(EnemyController& guard) { enemies.push_back(&guard); }

void VantorGame::OnDestroy() {
    // A later game may already have taken Instance in its own Play; clearing it unconditionally
    // would drop that one.
    if (Instance == this) Instance = nullptr;
}

// The bar's health follows the Vantor's hit points every frame, with its flash after a hit.
void VantorGame::Update() {
    if (!gameUi || !vantor || !vantor->hp) return;
    double lastHit = vantor->hp->LastHitTime();
    // A negative last-hit time gives an age of -1; otherwise a hit at 12.0 seen at 12.5 gives 0.5.
    gameUi->ShowHealth(vantor->GetHp(), vantor->GetTotalHp(), lastHit < 0 ? -1.0 : engine::Time::time - lastHit);
}

void VantorGame::Play() {
    Instance = this;
    int levelIndex = Player::Instance->Level;
    if (!Settings().Levels.HasLevel(levelIndex)) {
        engine::Log::Error("No level " + std::to_string(levelIndex) + " to play");
        return;
    }
    const LevelDefinition& definition = Settings().Levels.GetLevelDefinition(levelIndex);
    // The result is emptied before placing, because PlaceHostages and PlaceKey write their totals
    // into it.
    levelResult = LevelResult{};
    savedHostages.clear();
    vantorDied = false;
    levelResult.Level = levelIndex;

    CreateVantor();
    ReserveCrowd();
    PlaceEnemies(definition);
    PlaceHostages(levelIndex);
    PlaceKey(levelIndex);

    levelResult.TotalEnemies = static_cast<int>(enemies.size());
    levelResult.KilledEnemies = 0;
    if (gameUi) {
        gameUi->UpdateKilledEnemies(0, levelResult.TotalEnemies);
        gameUi->SetLevel(levelIndex);
        gameUi->ShowSavedHostages(levelResult.TotalHostages > 0);
        gameUi->ShowHostagesLost(0);
        if (levelResult.TotalHostages > 0) gameUi->UpdateSavedHostages(levelResult.SavedHostages, levelResult.TotalHostages);
    }
    // Announced last: the tutorial's listener looks up guards and the hostage total at once, so
    // both must be in place.
    LevelStarted();
}

// The index is a position in the list of remaining guards, which shifts as guards die; it is not
// the number given to Init. Out of range gives null.
GuardCharacter* VantorGame::GuardAt(int index) const {
    return index >= 0 && index < GuardCount() ? enemies[index] : nullptr;
}

// Returns the first waiting hostage within reach, not the nearest. Squares are compared, so a
// reach of 2 accepts squared distances below 4, and a hostage exactly 2 away is too far.
FollowerCharacter* VantorGame::WaitingHostageNear(Vec3 point, float reach) const {
    for (const engine::Ref<HostageController>& ref : hostages) {
        HostageController* h = ref.Get();
        if (!h || !h->alive || std::count(savedHostages.begin(), savedHostages.end(), h) > 0) continue;
        if (Utils::GetSqrDistance2D(h->node().Position(), point) < reach * reach) return h;
    }
    return nullptr;
}

void VantorGame::CreateVantor() {
    Node* n = engine::Instantiate(Settings().VantorTemplate, {0, 0, -15}, 0.0f);
    n->name = "Vantor";
    vantor = n->GetComponent<VantorController>();
    vantor->roster = this;
    vantor->Died.Subscribe(this, &VantorGame::HandleVantorDied);
    vantor->HostageSaved.Subscribe(this, &VantorGame::HandleHostageSaved);
    vantor->KeyCollected.Subscribe(this, &VantorGame::HandleKeyCollected);
    if (vc) vc->Follow(n);
}

// Room in the crowd for every guard and hostage of the level before they come, so that a big
// level's crowd does not grow (and place its agents again) while they are being placed.
void VantorGame::ReserveCrowd() {
    Node* root = LevelRoot();
    if (!root) return;
    int agents = 0;
    for (const char* group : {"Enemies", "Hostage"})
        if (Node* spots = root->Find(group)) agents += static_cast<int>(spots->ChildCount());
    engine::Navigation::Get().ReserveAgents(agents);
}

void VantorGame::PlaceEnemies(const LevelDefinition& definition) {
    enemies.clear();
    Node* root = LevelRoot();
    Node* spawns = root ? root->Find("Enemies") : nullptr;
    if (!spawns) {
        engine::Log::Error("Level " + std::to_string(levelResult.Level) + " has no \"Enemies\"");
        return;
    }
    for (size_t i = 0; i < spawns->ChildCount(); ++i) {
        Node* spot = spawns->Child(i);
        auto* spawnPoint = spot->GetComponent<EnemySpawnPoint>();
        std::shared_ptr<const EnemySettings> settings = definition.EnemySettings;
        if (spawnPoint && spawnPoint->enemySettings) settings = spawnPoint->enemySettings;

        Node* n = engine::Instantiate(Settings().EnemyTemplate, spot->Position(), spot->Yaw());
        auto* enemy = n->GetComponent<EnemyController>();
        // The number is the spot's place among the children and does not move when the list
        // shrinks, so the tutorial can look for guards 0 and 1 by it.
        enemy->Init(settings, static_cast<int>(i));
        enemy->VantorDetected.Subscribe(this, "VantorDetected", [this] { VantorDetected(); });
        if (spawnPoint && !spawnPoint->enemyAI.empty()) enemy->SetBehaviourGraph(spawnPoint->enemyAI);
        Vec3 onMesh;
        if (Utils::NearestPointOnNavMesh(spot->Position(), 1.0f, onMesh)) enemy->WarpAgent(onMesh);
        enemy->Died.Subscribe(this, &VantorGame::HandleCharacterKilled);
        enemies.push_back(enemy);
    }
}

void VantorGame::PlaceHostages(int levelIndex) {
    int every = Settings().Levels.HostagesEachLevels;
    Node* root = LevelRoot();
    Node* spots = root ? root->Find("Hostage") : nullptr;
    hostages.clear();
    // Levels count from 0, so with every = 5 hostages come at indices 4, 9 and 14. The list is
    // cleared above this return so that a level without hostages keeps none from the previous
    // attempt.
    if (every <= 0 || (levelIndex + 1) % every != 0 || !spots) return;
    for (size_t i = 0; i < spots->ChildCount(); ++i) {
        Node* spot = spots->Child(i);
        Node* n = engine::Instantiate(Settings().HostageTemplate, spot->Position(), spot->Yaw());
        n->name = "Hostage_" + std::to_string(i);
        auto* hostage = n->GetComponent<HostageController>();
        Vec3 onMesh;
        if (Utils::NearestPointOnNavMesh(spot->Position(), 1.0f, onMesh)) {
            hostage->movingComponent->WarpToPosition(onMesh);
            hostage->Died.Subscribe(this, &VantorGame::HandleHostageKilled);
            hostages.emplace_back(hostage);
            if (EffectManager::Instance) EffectManager::Instance->PlaceHostageMarkEffect(onMesh, hostage ? &hostage->node() : nullptr);
        }
    }
    levelResult.TotalHostages = static_cast<int>(spots->ChildCount());
}

void VantorGame::PlaceKey(int levelIndex) {
    const LevelSettings& levels = Settings().Levels;
    // With KeyMinLevel 5 and KeyEachLevels 4, indices 7, 11 and 15 qualify, while 3 is too early.
    // An interval of zero or less turns keys off and keeps the modulo from dividing by zero.
    if (levelIndex < levels.KeyMinLevel || levels.KeyEachLevels <= 0 || (levelIndex + 1) % levels.KeyEachLevels != 0)
        return;
    Node* n = engine::Instantiate(Settings().KeyTemplate, {0, 0, 0}, 0.0f);
    n->name = "Key";
    Vec3 point;
    if (Utils::RandomPointOnNavMesh({0, 0, 0}, 50.0f, point)) {
        n->SetPosition(Utils::AlignPositionToGrid(point));
        levelResult.TotalKeys = 1;
    }
}

void VantorGame::LevelStarted() {
    if (AnTracker::Instance) AnTracker::Instance->TrackLevelStarted(Player::Instance->GetAbsoluteLevel());
    if (VantorEvents::Instance) VantorEvents::Instance->Fire_LevelStarted(Player::Instance->Level);
}

// The killed count is derived from the list: 5 placed and 3 left make 2. For the last guard
// LevelFinished runs before Fire_CharacterKilled, so listeners hear that all are down before they
// hear of that kill.
void VantorGame::HandleCharacterKilled(CharacterController* character) {
    auto* enemy = dynamic_cast<EnemyController*>(character);
    if (!enemy) return;
    std::erase(enemies, enemy);
    levelResult.KilledEnemies = levelResult.TotalEnemies - static_cast<int>(enemies.size());
    if (gameUi) gameUi->UpdateKilledEnemies(levelResult.KilledEnemies, levelResult.TotalEnemies);
    if (EffectManager::Instance)
        EffectManager::Instance->PlayKilledAnimationEffect(Settings().RewardForKilledEnemy,
                                                           enemy->node().Position() + Vec3{0, 2, 0});
    if (enemies.empty()) LevelFinished();
    if (VantorEvents::Instance) VantorEvents::Instance->Fire_CharacterKilled(enemy);
}

void VantorGame::LevelFinished() {
    // A revive restores the hit points, so a death in this attempt counts on its own.
    levelResult.WasVantorHit = vantorDied || (vantor && vantor->GetHp() < vantor->GetTotalHp());
    if (AnTracker::Instance) AnTracker::Instance->TrackLevelComplete(Player::Instance->GetAbsoluteLevel());
    if (VantorEvents::Instance) VantorEvents::Instance->Fire_AllEnemiesKilled();
    DeactivateControlls();
    DestroyBullets();
    // ShowWinScreen reads levelResult when it fires, so a hostage saved or lost in these 1.5
    // seconds still counts.
    Invoke("ShowWinScreen", 1.5f, [this] { ShowWinScreen(); });
}

void VantorGame::HandleVantorDied(CharacterController*) {
    vantorDied = true;
    LevelFailed();
}

void VantorGame::LevelFailed() {
    if (AnTracker::Instance) AnTracker::Instance->TrackLevelFailed(Player::Instance->GetAbsoluteLevel());
    DeactivateControlls();
    // Works on a copy, so a guard that leaves the list while being told cannot upset the loop.
    auto living = enemies;
    for (EnemyController* e : living)
        if (e->IsAlive()) e->VantorDied();
    Invoke("Restart", 2.0f, [this] { Restart(); });
    DestroyBullets();
}

void VantorGame::Restart() {
    if (gameUi) gameUi->ShowRestartPanel();
}

// vantorDied stays set, so a win after a revive still reports a hit.
void VantorGame::Revive() {
    if (vantor) vantor->Revive();
}

void VantorGame::ShowWinScreen() {
    if (gameUi) gameUi->ShowWinScreen(levelResult);
}

void VantorGame::DeactivateControlls() {
    if (!vantor) return;
    if (auto* input = vantor->node().GetComponent<VantorInput>()) input->SetEnabled(false);
}

void VantorGame::VantorDetected() { levelResult.Spotted = true; }

// Listing the hostage here makes WaitingHostageNear pass over it. The cast needs a
// HostageController, which is what that search returns.
void VantorGame::HandleHostageSaved(FollowerCharacter* saved) {
    savedHostages.push_back(saved);
    auto* hostage = static_cast<HostageController*>(saved);
    levelResult.SavedHostages += 1;
    if (gameUi)
        gameUi->UpdateSavedHostages(levelResult.SavedHostages, levelResult.TotalHostages - levelResult.KilledHostages);
    if (VantorEvents::Instance) VantorEvents::Instance->Fire_HostageSaved(hostage);
}

// With 4 hostages and 2 saved, losing a saved one shows 1 of 3; losing a waiting one shows 2 of 3.
void VantorGame::HandleHostageKilled(CharacterController* character) {
    levelResult.KilledHostages += 1;
    // A bullet may also kill a hostage that still waits: only a saved one leaves the saved count.
    if (std::erase(savedHostages, character) > 0) levelResult.SavedHostages -= 1;
    if (gameUi) {
        gameUi->UpdateSavedHostages(levelResult.SavedHostages, levelResult.TotalHostages - levelResult.KilledHostages);
        gameUi->ShowHostagesLost(levelResult.KilledHostages);
    }
}

void VantorGame::HandleKeyCollected() {
    levelResult.CollectedKeys += 1;
    // The profile's keys are not changed here: 2 held plus 1 collected shows 3, and the display
    // stops at 3.
    if (gameUi) gameUi->ShowCollectedKeys(std::min(3, Player::Instance->Keys + levelResult.CollectedKeys));
}

// Called once the level is won or lost, so that shots in flight are not left to hit anyone while
// the panel is due.
void VantorGame::DestroyBullets() {
    for (Bullet* b : world().FindComponents<Bullet>()) world().Destroy(&b->node());
}

}  // namespace Vantor
