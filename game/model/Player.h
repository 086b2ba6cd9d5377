#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/model/PlayerProfile.h"

namespace Vantor {

class VantorEvents;

// The profile in the game: the one PlayerProfile of the run, made when the app starts and kept
// across scene loads. It finds the settings, the preference store and the hub, loads, saves
// when the app is paused, and passes the profile's changes on to the hub and analytics.
class Player : public engine::Component, public PlayerProfile, private ProfileEvents {
public:
    static inline Player* Instance = nullptr;

    // Editor reference; null takes the app-wide hub. The settings and the store (the profile's
    // own references) likewise take the app-wide ones at Awake when null.
    VantorEvents* events = nullptr;

    engine::Event<int> KeysChanged;

    Player() { sink = this; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    VantorEvents* hub() const;

    // ProfileEvents
    void OnMoneyChanged(int amount, int total, const std::string& place) override;
    void OnKeysChanged(int keys) override;
    void OnLevelFinished(const LevelResult& result) override;
    void OnSkinUnlocked(const std::string& skinId, const std::string& kind) override;
    void OnActiveSkinChanged(const std::string& skinId) override;
    void OnPremiumSkinChangedCounter(const std::string& skinId, int counter, int cost) override;
    void OnGemAdWatched(int reward) override;
    void OnRandomSkinUnlocked(const std::string& skinId, int cost) override;
};

}  // namespace Vantor
