// The profile: regular skins drawn for gems, premium skins earned with videos.
#include "game/model/Player.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/model/VantorEvents.h"
#include "game/services/AnTracker.h"
#include "game/services/MoneyPlaces.h"

namespace Vantor {

using engine::Log;

namespace {

constexpr const char* kRegular = "regular";
constexpr const char* kPremium = "premimum";  // the kind string listeners compare against

}  // namespace

// ---- regular skins ----

int Player::GetRegularSkinUnlockCost() const {
    const auto& costs = skins().RegularSkinsUnlockCosts;
    if (SkinUpgradeLevel < 0 || SkinUpgradeLevel >= static_cast<int>(costs.size())) return -1;
    return costs[SkinUpgradeLevel];
}

bool Player::CanUnlockRegularSkin() const {
    int cost = GetRegularSkinUnlockCost();
    return cost != -1 && Money >= cost;
}

bool Player::CanUnlockRegularSkin(const std::string& skinId) const {
    if (IsSkinUnlocked(skinId)) return false;
    const SkinDefinition* def = skins()[skinId];
    return def && SkinUpgradeLevel >= def->MinUpgradeLevel;
}

std::vector<const SkinDefinition*> Player::regularSkinCandidates() const {
    std::vector<const SkinDefinition*> out;
    for (auto& s : skins().RegularSkins)
        if (!IsSkinUnlocked(s.Id) && s.MinUpgradeLevel <= SkinUpgradeLevel) out.push_back(&s);
    return out;
}

std::optional<std::string> Player::UnlockRandomRegularSkin() {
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
    if (auto* h = hub()) h->Fire_SkinUnlocked(id, kRegular);
    SetActiveSkin(id);
    SpendMoney(cost, MoneyPlaces::SkinUnlock);
    if (AnTracker::Instance) AnTracker::Instance->TrackRandomSkinUnlocked(id, cost);
    Save();
    Log::Info("Reguler Skin " + id + " unlocked - SkinUpgradeLevel is " + std::to_string(SkinUpgradeLevel));
    return id;
}

bool Player::IsSkinUnlocked(const std::string& skinId) const {
    return std::find(unlockedSkins.begin(), unlockedSkins.end(), skinId) != unlockedSkins.end();
}

void Player::addUnlockedSkin(const std::string& skinId) {
    if (!IsSkinUnlocked(skinId)) unlockedSkins.push_back(skinId);
}

void Player::SetActiveSkin(const std::string& skinId) {
    ActiveSkin = skinId;
    if (auto* h = hub()) h->Fire_ActiveSkinChanged(skinId);
    Save();
}

// ---- premium skins ----

// A stored counter at or past its skin's cost is a skin earned: unlocked at load, without the
// unlock's events (nothing listens yet) and without making it the active skin.
void Player::unlockEarnedPremiumSkins() {
    for (const PremiumSkinState& state : PremiumSkinStates) {
        const SkinDefinition* def = findPremiumSkin(state.Id);
        if (!def || state.Counter < def->Cost || IsSkinUnlocked(state.Id)) continue;
        addUnlockedSkin(state.Id);
        Log::Warning("Player - premium skin " + state.Id + " has " + std::to_string(state.Counter) + " of " +
                     std::to_string(def->Cost) + " videos, unlocked");
    }
}

int Player::GetPremiumSkinCounter(const std::string& skinId) const {
    for (auto& s : PremiumSkinStates)
        if (s.Id == skinId) return s.Counter;
    return 0;
}

const SkinDefinition* Player::findPremiumSkin(const std::string& skinId) const {
    for (auto& s : skins().PremiumSkins)
        if (s.Id == skinId) return &s;
    return nullptr;
}

PremiumSkinState& Player::premiumStateFor(const std::string& skinId) {
    for (auto& s : PremiumSkinStates)
        if (s.Id == skinId) return s;
    PremiumSkinStates.push_back({skinId, 0});
    return PremiumSkinStates.back();
}

void Player::IncreasePremiumSkinCounter(const std::string& skinId) {
    const SkinDefinition* def = findPremiumSkin(skinId);
    if (!def) {
        Log::Warning("Player - no premium skin " + skinId);
        return;
    }
    int counter = ++premiumStateFor(skinId).Counter;
    if (auto* h = hub()) h->Fire_PremiumSkinChangedCounter(skinId, counter, def->Cost);
    // Reaching the cost earns the skin once; a counter already past it (a cost lowered since, an
    // older profile) earns it on the next video too. Later videos count without unlocking again.
    if (counter >= def->Cost && !IsSkinUnlocked(skinId)) {
        addUnlockedSkin(skinId);
        if (auto* h = hub()) h->Fire_SkinUnlocked(skinId, kPremium);
        SetActiveSkin(skinId);
    }
    Save();
}

}  // namespace Vantor
