// The profile: gems and keys.
#include "game/model/PlayerProfile.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/services/MoneyPlaces.h"

namespace Vantor {

using engine::Log;

// Sums stop at the ends of int rather than wrapping around.
int PlayerProfile::SaturatingAdd(int a, long long b) {
    long long sum = a + b;
    if (sum > INT_MAX || sum < INT_MIN) Log::Warning("Player - a sum would overflow, kept at the limit");
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// ---- money and keys ----

void PlayerProfile::AddMoney(int amount, const std::string& place) {
    Money = SaturatingAdd(Money, amount);
    if (sink) sink->OnMoneyChanged(amount, Money, place);
    Save();
}

void PlayerProfile::SpendMoney(int amount, const std::string& place) {
    Money = SaturatingAdd(Money, -static_cast<long long>(amount));
    int change = amount == INT_MIN ? INT_MAX : -amount;  // the change as listeners get it
    if (sink) sink->OnMoneyChanged(change, Money, place);
    Save();
}

void PlayerProfile::AddKeys(int count) {
    Keys = SaturatingAdd(Keys, count);
    if (Keys > MaxKeys) {
        Log::Warning("Cannot have more than 3 keys");
        Keys = MaxKeys;
    }
    if (sink) sink->OnKeysChanged(Keys);
    Save();
}

int PlayerProfile::UseChestKey() {
    const auto& prizes = levels().PrizeRewards;
    if (prizes.empty()) {
        Log::Error("Player - no chest prizes in the level settings");
        return 0;
    }
    int prize = prizes[engine::Random::Range(0, static_cast<int>(prizes.size()))];
    AddMoney(prize, MoneyPlaces::ChestScreen);
    // Saved at once: a stored profile that still held a spent key would give it back after a
    // crash or a kill, since nothing else saves before the next level's reward.
    Keys -= 1;
    Save();
    return prize;
}

}  // namespace Vantor
