/*
 * Pairs typed events with Fire_ methods that hand their arguments straight to the listeners. The
 * profile changes its fields first, then fires, and often saves only afterwards, so a handler
 * reads new values that may not be stored yet. Because handlers run inside that call, a slow one
 * delays the profile, and one that changes the profile does so in the middle of its operation.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/model/LevelResult.h"

namespace Vantor {

// Only pointers to these are passed, so declarations suffice and the character headers stay out.
class EnemyController;
class VantorController;
class HostageController;

// The game-wide event hub. Lives for the whole run; listeners subscribe by identity
// (object, handler) and are called in subscription order, at once, inside the Fire_ call.
class VantorEvents : public engine::Component {
public:
    // Set in Awake and cleared in OnDestroy, so it can be null outside that span.
    static inline VantorEvents* Instance = nullptr;

    engine::Event<EnemyController*> EnemyKilled;
    engine::Event<EnemyController*> EnemyFired;
    engine::Event<VantorController*> VantorMakeNoise;
    engine::Event<HostageController*> HostageSaved;
    engine::Event<> AllEnemiesKilled;
    engine::Event<int> LevelStarted;
    // Signed change, new total, place: spending 50 of 120 gems sends -50 and 70.
    engine::Event<int, int, std::string> MoneyChanged;
    engine::Event<LevelResult> LevelFinished;
    engine::Event<std::string> QuestUpdated;
    engine::Event<std::string> QuestClaimed;
    engine::Event<std::string, int> QuestAdded;
    // Skin id, then its kind, as the exact string defined in PlayerSkins.cpp.
    engine::Event<std::string, std::string> SkinUnlocked;
    engine::Event<std::string> ActiveSkinChanged;
    // Skin id, videos counted and the skin's cost; the count can exceed the cost.
    engine::Event<std::string, int, int> PremiumSkinChangedCounter;

    void Awake() override;
    void OnDestroy() override;

    // Raises EnemyKilled, despite the differing name.
    void Fire_CharacterKilled(EnemyController* enemy) { EnemyKilled.Invoke(enemy); }
    void Fire_EnemyFired(EnemyController* enemy) { EnemyFired.Invoke(enemy); }
    void Fire_VantorMakeNoise(VantorController* vantor) { VantorMakeNoise.Invoke(vantor); }
    void Fire_HostageSaved(HostageController* hostage) { HostageSaved.Invoke(hostage); }
    void Fire_AllEnemiesKilled() { AllEnemiesKilled.Invoke(); }
    void Fire_LevelStarted(int level) { LevelStarted.Invoke(level); }
    void Fire_MoneyChanged(int amount, int total, const std::string& place) { MoneyChanged.Invoke(amount, total, place); }
    void Fire_LevelFinished(const LevelResult& result) { LevelFinished.Invoke(result); }
    void Fire_QuestUpdated(const std::string& questId) { QuestUpdated.Invoke(questId); }
    void Fire_QuestClaimed(const std::string& questId) { QuestClaimed.Invoke(questId); }
    void Fire_QuestAdded(const std::string& questId, int index) { QuestAdded.Invoke(questId, index); }
    void Fire_SkinUnlocked(const std::string& skinId, const std::string& type) { SkinUnlocked.Invoke(skinId, type); }
    void Fire_ActiveSkinChanged(const std::string& skinId) { ActiveSkinChanged.Invoke(skinId); }
    void Fire_PremiumSkinChangedCounter(const std::string& skinId, int counter, int total) {
        PremiumSkinChangedCounter.Invoke(skinId, counter, total);
    }
};

}  // namespace Vantor
