#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "game/model/LevelResult.h"
#include "game/model/PremiumSkinState.h"
#include "game/model/ProfileEvents.h"
#include "game/model/QuestState.h"
#include "game/model/settings/GameSettings.h"

namespace Vantor {

// A quest slot: empty, or the quest it holds.
using QuestSlot = std::optional<Quests::QuestState>;
// Sees every slot, empty ones as null.
using QuestPredicate = std::function<bool(const Quests::QuestState*)>;

// The player profile as a plain model: every rule that changes it (money, levels, keys, skins,
// quest slots) and its stored form. It reads the settings, writes the whole profile to the
// preference store after each change, and tells `sink` what changed. No world, node or hub:
// the component Player puts it in the game.
class PlayerProfile {
public:
    static constexpr int MaxKeys = 3;
    static constexpr const char* DefaultSkin = kStartingSkinId;

    PlayerProfile() = default;
    PlayerProfile(const GameSettings* settings, engine::PrefStore* store, ProfileEvents* sink)
        : gameSettings(settings), store(store), sink(sink) {}
    virtual ~PlayerProfile() = default;
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    const GameSettings* gameSettings = nullptr;
    engine::PrefStore* store = nullptr;
    ProfileEvents* sink = nullptr;  // null: changes go unannounced

    // Plain writes to these do not save.
    int Level = 0;
    int Money = 0;
    int Keys = 0;
    int Prestige = 0;
    int SkinUpgradeLevel = 1;
    std::string ActiveSkin = DefaultSkin;
    std::vector<QuestSlot> Quests;
    std::vector<PremiumSkinState> PremiumSkinStates;
    // The sound flag as stored. Only 1 is on; any other value reads as off and is saved as it was
    // stored until the menu's toggle, which turns it on and stores 1.
    int audioEnabled = 1;

    bool GetAudio() const { return audioEnabled == 1; }
    void SetAudio(bool on);
    const std::vector<std::string>& UnlockedSkins() const { return unlockedSkins; }

    // Money and keys
    void AddMoney(int amount, const std::string& place);
    void SpendMoney(int amount, const std::string& place);
    void AddKeys(int count);
    int UseChestKey();

    // Level progress and rewards
    int GetRewardForFinishedLevel(const LevelResult& levelResult, bool mulipliedByAds) const;
    void FinishLevel(const LevelResult& levelResult, bool mulipliedByAds);
    int GetAbsoluteLevel() const;
    void DoPrestige();

    // Rewarded videos
    int GetRewardForWatchedAd() const;
    void AdWatchedSuccesfully();

    // Regular skins
    int GetRegularSkinUnlockCost() const;
    bool CanUnlockRegularSkin() const;
    bool CanUnlockRegularSkin(const std::string& skinId) const;
    // The unlocked id, or nothing (and no change) when no skin can be drawn.
    std::optional<std::string> UnlockRandomRegularSkin();
    bool IsSkinUnlocked(const std::string& skinId) const;
    void SetActiveSkin(const std::string& skinId);

    // Premium skins
    int GetPremiumSkinCounter(const std::string& skinId) const;
    void IncreasePremiumSkinCounter(const std::string& skinId);

    // Quest slots. Pointers stay valid while the slot list keeps its size.
    int GetQuestCount() const { return static_cast<int>(Quests.size()); }
    Quests::QuestState* GetQuest(int index);
    Quests::QuestState* GetQuest(const std::string& questId);
    void SetQuest(QuestSlot quest, int index);
    void RemoveQuest(const std::string& questId);
    std::vector<Quests::QuestState*> FilterQuests(const QuestPredicate& predicate);
    bool ExistQuest(const QuestPredicate& predicate) const;

    // The profile's sums: they stop at the ends of int (logged) rather than wrapping around.
    static int SaturatingAdd(int a, long long b);

    // Persistence
    void Save();
    void Load();
    // The preference store's content check: what makes a stored file unreadable as a profile
    // (an entry of the wrong type or shape), or "" when it can be read. Counts out of range are
    // not its business: Load repairs them and logs each.
    static std::string StoredProfileProblem(const nlohmann::json& stored);

private:
    const SkinSettings& skins() const { return gameSettings->Skins; }
    const LevelSettings& levels() const { return gameSettings->Levels; }
    void addUnlockedSkin(const std::string& skinId);
    std::vector<const SkinDefinition*> regularSkinCandidates() const;
    const SkinDefinition* findPremiumSkin(const std::string& skinId) const;
    PremiumSkinState& premiumStateFor(const std::string& skinId);
    QuestSlot* findQuestSlot(const std::string& questId);
    void loadSkins();
    void loadQuests();
    void keepQuestSlots(int slots);
    void loadPremiumSkins();
    void unlockEarnedPremiumSkins();
    void keepLoadedInRange();

    std::vector<std::string> unlockedSkins{DefaultSkin};
};

}  // namespace Vantor
