#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/characters/EnemyRoster.h"
#include "game/model/LevelResult.h"
#include "game/screens/LevelReviver.h"

namespace Vantor {

class CharacterController;
class EnemyController;
class FollowerCharacter;
class HostageController;
class VantorController;
class VantorUi;
class FollowCamera;
struct LevelDefinition;

// One level attempt: places the Vantor, the guards, the hostages and the key, counts the
// outcome and decides when the level is won or lost.
class VantorGame : public engine::Component, public EnemyRoster, public LevelReviver {
public:
    // Null until a Play call, and again once the game that holds it is destroyed.
    static inline VantorGame* Instance = nullptr;

    // What the attempt holds, for the screens, the view, the bot and the state file to read.
    const std::vector<EnemyController*>& Enemies() const { return enemies; }
    VantorController* VantorCharacter() const { return vantor; }
    const LevelResult& Result() const { return levelResult; }
    FollowCamera* Camera() const { return vc; }
    VantorUi* Ui() const { return gameUi; }

    // The scene builder hands the run its camera and display.
    void Connect(FollowCamera* camera, VantorUi* ui);
    // A level built by hand (fixtures, benchmarks) hands in its characters as Play would place them.
    void Adopt(VantorController& character);
    void Adopt(EnemyController& guard);
    // The count as if the attempt had gone so (fixtures that start at the win screen).
    void SetResult(const LevelResult& result) { levelResult = result; }

    void OnDestroy() override;
    void Update() override;
    int GuardCount() const override { return static_cast<int>(enemies.size()); }
    GuardCharacter* GuardAt(int index) const override;
    FollowerCharacter* WaitingHostageNear(engine::Vec3 point, float reach) const override;

    void Play();
    void Revive() override;
    void CreateVantor();
    void Restart();
    void ShowWinScreen();
    void DeactivateControlls();
    void LevelStarted();
    void LevelFinished();
    void LevelFailed();
    void VantorDetected();

    void HandleCharacterKilled(CharacterController* character);
    void HandleVantorDied(CharacterController* character);
    void HandleHostageSaved(FollowerCharacter* hostage);
    void HandleHostageKilled(CharacterController* character);
    void HandleKeyCollected();

private:
    std::vector<EnemyController*> enemies;
    VantorController* vantor = nullptr;
    LevelResult levelResult;
    FollowCamera* vc = nullptr;
    VantorUi* gameUi = nullptr;
    std::vector<const CharacterController*> savedHostages;  // this attempt's, in saving order
    std::vector<engine::Ref<HostageController>> hostages;   // every one placed, in spot order
    bool vantorDied = false;  // shot down in this attempt, revived or not

    void ReserveCrowd();
    void PlaceEnemies(const LevelDefinition& definition);
    void PlaceHostages(int levelIndex);
    void PlaceKey(int levelIndex);
    void DestroyBullets();
};

}  // namespace Vantor
