#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterController.h"
#include "game/model/settings/SkinSettings.h"
#include "game/model/settings/VantorSettings.h"
#include "game/progression/SkinStats.h"

namespace engine {
class Animator;
class Collider;
}

namespace Vantor {

class CornerDetector;
class EnemyRoster;
class FollowerCharacter;
class GuardCharacter;
class HostageContainer;
class SkinController;
class VantorHpComponent;
class VantorInput;
class VantorEvents;

// The player's character: walks where it is sent or pursues a guard, kills guards by running
// into them, attacks a guard within reach when it stops, collects hostages and the key, takes
// bullet damage through its hit points, dies and can be revived.
class VantorController : public CharacterController {
public:
    engine::Event<FollowerCharacter*> HostageSaved;
    engine::Event<> KeyCollected;
    VantorSettings settings;

    // Found on this node (or below, for the animations) when not set.
    VantorHpComponent* hp = nullptr;
    VantorInput* input = nullptr;
    HostageContainer* hostageContainer = nullptr;
    CornerDetector* corner = nullptr;
    SkinController* skin = nullptr;  // puts on the active skin and its bonus
    // The guards of the level, given by the level run; none outside a level.
    EnemyRoster* roster = nullptr;
    engine::Animator* characterAnimation = nullptr;
    engine::Animator* noiseAnimation = nullptr;
    std::string characterAnimationName = "Skin";
    std::string noiseAnimationName = "NoiseRing";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void TrackEnemy(GuardCharacter* enemy);
    void MoveTo(engine::Vec3 pos);
    // Walks onto a waiting hostage so the contact frees it.
    void FetchHostage(FollowerCharacter& hostage);
    void OnClicked();
    bool KillEnemiesInRadius();
    void Revive();
    void SetAliveFlag() { alive = true; }
    // After a revive: guards neither see nor shoot the Vantor. It lasts the settings' time and
    // then for as long as a guard still has the Vantor in sight, up to kProtectionCap times that.
    static constexpr float kProtectionCap = 3.0f;
    bool Protected() const { return protectedFor >= 0; }
    // What is left of the longest the protection may last, 1 at the revive down to 0.
    float ProtectionShare() const;

    void HandleReachedDestination();
    void HandleAllEnemiesKilled();

    // Puts on another skin now: its model, its hit points and its speed.
    void Wear(const SkinDefinition& skinDef);
    // The full hit points and walking speed the worn skin gave.
    const SkinStats& WornStats() const { return wornStats; }

    GuardCharacter* TrackedEnemy() const { return trackedEnemy.Get(); }
    float GetHp() const;
    float GetTotalHp() const;

protected:
    void CustomDie() override;

private:
    void ResolveReferences();
    // Full hit points for the level and the walking speed (what the worn skin applies).
    void ApplyCharacterData();
    void SetCollidersEnabled(bool on);
    void HandleEnemyContact(GuardCharacter& enemy, engine::Collider& other);
    void HandleHostageContact(FollowerCharacter& hostage);
    void HandleKeyContact(engine::Node& key);
    void PlayKillSound();
    void StepProtection();
    bool InSightOfAGuard() const;

    SkinStats wornStats;
    engine::Ref<GuardCharacter> trackedEnemy;
    engine::Vec3 lastEnemyTrackedPosition{};
    engine::Ref<VantorEvents> hub;  // the hub it listens to, for leaving it again
    float protectedFor = -1;        // seconds since the revive while protected, else negative
    float protectionMin = 0;
};

}  // namespace Vantor
