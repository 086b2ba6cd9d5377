// The profile: regular skins drawn for gems, premium skins earned with videos.
#include "game/model/PlayerProfile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/services/MoneyPlaces.h"

namespace Vantor {

using engine::Log;

namespace {

constexpr const char* kRegular = "regular";
constexpr const char* kPremium = "premimum";  // the kind string listeners compare against

}  // namespace

// ---- regular skins ----

int PlayerProfile::GetRegularSkinUnlockCost() const {
    const auto& costs = skins().RegularSkinsUnlockCosts;
    if (SkinUpgradeLevel < 0 || SkinUpgradeLevel >= static_cast<int>(costs.size())) return -1;
    return costs[SkinUpgradeLevel];
}

bool PlayerProfile::CanUnlockRegularSkin() const {
    int cost = GetRegularSkinUnlockCost();
    return cost != -1 && Money >= cost;
}

bool PlayerProfile::CanUnlockRegularSkin(const std::string& skinId) const {
    if (IsSkinUnlocked(skinId)) return false;
    const SkinDefinition* def = skins()[skinId];
    return def && SkinUpgradeLevel >= def->MinUpgradeLevel;
}

std::vector<const SkinDefinition*> PlayerProfile::regularSkinCandidates() const {
    std::vector<const SkinDefinition*> out;
    for (auto& s : skins().RegularSkins)
        if (!IsSkinUnlocked(s.Id) && s.MinUpgradeLevel <= SkinUpgradeLevel) out.push_back(&s);
    return out;
}

std::optional<std::string> PlayerProfile::UnlockRandomRegularSkin() {
    int cost = GetRegularSkinUnlockCost();
    if (cost == -1) {
        Log::Error("Player - no regular skin price for SkinUpgradeLevel " + std::to_string(SkinUpgradeLevel));
        return std::nullopt;
    }
    auto candidates = regularSkinCandidates();
    if (candidates.empty()) return std::nullopt;
    std::string id = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]->Id;

    addUnlockedSkin(id);
    SkinUpgradeLevel += 1;
    if (sink) sink->OnSkinUnlocked(id, kRegular);
    SetActiveSkin(id);
    SpendMoney(cost, MoneyPlaces::SkinUnlock);
    if (sink) sink->OnRandomSkinUnlocked(id, cost);
    Save();
    Log::Info("Reguler Skin " + id + " unlocked - SkinUpgradeLevel is " + std::to_string(SkinUpgradeLevel));
    return id;
}

bool PlayerProfile::IsSkinUnlocked(const std::string& skinId) const {
    return std::find(unlockedSkins.begin(), unlockedSkins.end(), skinId) != unlockedSkins.end();
}

void PlayerProfile::addUnlockedSkin(const std::string& skinId) {
    if (!IsSkinUnlocked(skinId)) unlockedSkins.push_back(skinId);
}

void PlayerProfile::SetActiveSkin(const std::string& skinId) {
    ActiveSkin = skinId;
    if (sink) sink->OnActiveSkinChanged(skinId);
    Save();
}

// ---- premium skins ----

// A stored counter at or past its skin's cost is a skin earned: unlocked at load, without the
// unlock's events (nothing listens yet) and without making it the active skin.
void PlayerProfile::unlockEarnedPremiumSkins() {
    for (const PremiumSkinState& state : PremiumSkinStates) {
        const SkinDefinition* def = findPremiumSkin(state.Id);
        if (!def || state.Counter < def->Cost || IsSkinUnlocked(state.Id)) continue;
        addUnlockedSkin(state.Id);
        Log::Warning("Player - premium skin " + state.Id + " has " + std::to_string(state.Counter) + " of " +
                     std::to_string(def->Cost) + " videos, unlocked");
    }
}

int PlayerProfile::GetPremiumSkinCounter(const std::string& skinId) const {
    for (auto& s : PremiumSkinStates)
        if (s.Id == skinId) return s.Counter;
    return 0;
}

const SkinDefinition* PlayerProfile::findPremiumSkin(const std::string& skinId) const {
    for (auto& s : skins().PremiumSkins)
        if (s.Id == skinId) return &s;
    return nullptr;
}

PremiumSkinState& PlayerProfile::premiumStateFor(const std::string& skinId) {
    for (auto& s : PremiumSkinStates)
        if (s.Id == skinId) return s;
    PremiumSkinStates.push_back({skinId, 0});
    return PremiumSkinStates.back();
}

void PlayerProfile::IncreasePremiumSkinCounter(const std::string& skinId) {
    const SkinDefinition* def = findPremiumSkin(skinId);
    if (!def) {
        Log::Warning("Player - no premium skin " + skinId);
        return;
    }
    int counter = ++premiumStateFor(skinId).Counter;
    if (sink) sink->OnPremiumSkinChangedCounter(skinId, counter, def->Cost);
    // Reaching the cost earns the skin once; a counter already past it (a cost lowered since, an
    // older profile) earns it on the next video too. Later videos count without unlocking again.
    if (counter >= def->Cost && !IsSkinUnlocked(skinId)) {
        addUnlockedSkin(skinId);
        if (sink) sink->OnSkinUnlocked(skinId, kPremium);
        SetActiveSkin(skinId);
    }
    Save();
}

}  // namespace Vantor
