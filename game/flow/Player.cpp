/*
 * Holds the player's profile in memory, applies the rules that change it and mirrors it to the
 * preference store. Load reads each entry with its own default and then bounds the counts, so
 * damage to one entry leaves the others intact. Changes generally update the fields first, then
 * tell listeners through hub(), then write the whole profile with Save. The settings supply
 * prices, rewards and level counts, so gameSettings must be set before the methods that use them
 * are called. Skins, quests and premium counters are stored as JSON text inside string entries.
 */
#include "game/flow/Player.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/flow/Platform.h"
#include "game/flow/VantorEvents.h"
#include "game/services/AnTracker.h"
#include "game/services/MoneyPlaces.h"

namespace Vantor {

using engine::Log;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr const char* kRegular = "regular";
constexpr const char* kPremium = "premimum";  // the kind string listeners compare against

std::string BoolText(bool b) { return b ? "True" : "False"; }

// Gem and level sums stop at the int limits instead of wrapping: an edited profile can hold any
// number, and a wrapped balance would turn a fortune into a debt.
int SaturatingAdd(int a, long long b) {
    // The sum is formed in long long because b is one, so INT_MAX plus 5 is clamped to INT_MAX
    // before the cast back to int.
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

// A stored number outside what the game can reach is logged and brought to the nearest bound.
void KeepInRange(int& value, const char* key, int low, int high) {
    if (value >= low && value <= high) return;
    int fixed = std::clamp(value, low, high);
    Log::Error(std::string("Player - stored \"") + key + "\" is out of range (" + std::to_string(value) + "), using " +
               std::to_string(fixed));
    value = fixed;
}

// Compact, and an id that is not valid UTF-8 is written with replacement characters rather
// than failing the whole save.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::optional<int> AsInt(const json& j) {
    // Unsigned values go first because is_number_integer is true for them too, and a huge one read
    // as long long could turn negative. 3000000000 gives nothing, as do 2.0 and true, which are
    // not integers in JSON terms.
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// An object holding a string member `idKey` and an integer "Counter".
bool ReadIdAndCounter(const json& j, const char* idKey, std::string& id, int& counter) {
    if (!j.is_object() || !j.contains(idKey) || !j.contains("Counter")) return false;
    if (!j[idKey].is_string()) return false;
    auto c = AsInt(j["Counter"]);
    if (!c) return false;
    // Both outputs are written only after every check has passed, so a false answer leaves them
    // untouched.
    id = j[idKey].get<std::string>();
    counter = *c;
    return true;
}

// One element that is not a string rejects the whole list. Repeated ids collapse to their first
// place: ["a","b","a"] becomes a, b.
std::optional<std::vector<std::string>> ParseSkins(const json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (auto& e : j) {
        if (!e.is_string()) return std::nullopt;
        auto id = e.get<std::string>();
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

std::optional<std::vector<QuestSlot>> ParseQuests(const json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<QuestSlot> out;
    for (auto& e : j) {
        // A null is an empty slot and must keep its place, since quests are addressed by index:
        // [null, {"QuestId":"q","Counter":2}] leaves slot 0 empty and puts q in slot 1.
        if (e.is_null()) {
            out.emplace_back();
            continue;
        }
        Quests::QuestState q;
        if (!ReadIdAndCounter(e, "QuestId", q.QuestId, q.Counter)) return std::nullopt;
        out.emplace_back(std::move(q));
    }
    return out;
}

// Repeated ids are kept here, but the lookups by id stop at the first match, so the earliest entry
// is the one that counts.
std::optional<std::vector<PremiumSkinState>> ParsePremiumSkins(const json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<PremiumSkinState> out;
    for (auto& e : j) {
        PremiumSkinState s;
        if (!ReadIdAndCounter(e, "Id", s.Id, s.Counter)) return std::nullopt;
        out.push_back(std::move(s));
    }
    return out;
}

// A stored entry of the other type reads as the default, and says so: silently it would look
// like lost progress.
int StoredInt(const engine::PrefStore& store, const char* key, int def) {
    // A missing key is normal for a new profile and falls through to the default without a log
    // line.
    if (store.HasKey(key) && !store.HoldsInt(key)) {
        Log::Error(std::string("Player - stored \"") + key + "\" is not an integer, using the default");
        return def;
    }
    return store.GetInt(key, def);
}

std::string StoredString(const engine::PrefStore& store, const char* key, const std::string& def) {
    if (store.HoldsInt(key)) {
        Log::Error(std::string("Player - stored \"") + key + "\" is not a string, using the default");
        return def;
    }
    return store.GetString(key, def);
}

// Reads a stored JSON entry into `out`. An unreadable entry is logged and `out` keeps its
// default, so one damaged value never costs the rest of the profile.
template <class T, class Parse>
void ReadStoredJson(const engine::PrefStore& store, const char* key, T& out, Parse parse) {
    if (!store.HasKey(key)) return;
    if (store.HoldsInt(key)) return (void)StoredString(store, key, "");  // logs the wrong type
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    json j = json::parse(store.GetString(key), nullptr, false);
    if (j.is_discarded()) {
        Log::Error(std::string("Player - stored \"") + key + "\" is not valid JSON, using the default");
        return;
    }
    std::optional<T> value = parse(j);
    if (!value) {
        Log::Error(std::string("Player - stored \"") + key + "\" has the wrong shape, using the default");
        return;
    }
    // The only assignment to out, reached once the text has parsed and its shape has been
    // accepted.
    out = std::move(*value);
}

std::string SkinsJson(const std::vector<std::string>& ids) {
    ordered_json a = ordered_json::array();
    for (auto& id : ids) a.push_back(id);
    return Dump(a);
}

std::string QuestsJson(const std::vector<QuestSlot>& slots) {
    ordered_json a = ordered_json::array();
    for (auto& slot : slots) {
        // Empty slots are written as null so that ParseQuests restores every quest at the same
        // index.
        if (!slot) {
            a.push_back(nullptr);
            continue;
        }
        ordered_json o;
        o["QuestId"] = slot->QuestId;
        o["Counter"] = slot->Counter;
        a.push_back(std::move(o));
    }
    return Dump(a);
}

std::string PremiumSkinsJson(const std::vector<PremiumSkinState>& states) {
    ordered_json a = ordered_json::array();
    for (auto& s : states) {
        ordered_json o;
        o["Id"] = s.Id;
        o["Counter"] = s.Counter;
        a.push_back(std::move(o));
    }
    return Dump(a);
}

}  // namespace

// ---- the stored form ----

std::string Player::StoredProfileProblem(const json& stored) {
    // The accepted range of one integer entry, both ends included.
    struct Count {
        const char* key;
        int least;
        int most;
    };
    for (const Count& c : {Count{"Level", 0, INT_MAX}, Count{"Money", INT_MIN, INT_MAX}, Count{"Keys", 0, MaxKeys},
                           Count{"Prestige", 0, INT_MAX}, Count{"Audio", INT_MIN, INT_MAX} /* only 1 means on; others are off and kept */, Count{"SkinUpgradeLevel", 1, INT_MAX}}) {
        // An absent entry is no problem, because Load has a default for it.
        if (!stored.contains(c.key)) continue;
        auto v = AsInt(stored[c.key]);
        if (!v) return std::string("\"") + c.key + "\" is not an integer";
        // Level has no upper bound here because this static check has no settings to ask;
        // keepLoadedInRange applies the level count after loading.
        if (*v < c.least || *v > c.most) return std::string("\"") + c.key + "\" is out of range";
    }
    auto storedJson = [&](const char* key, auto parse) -> std::string {
        if (!stored.contains(key)) return "";
        if (!stored[key].is_string()) return std::string("\"") + key + "\" is not a string";
        // The lists are strings holding JSON, so the text inside the entry needs a parse of its
        // own. The same parsers serve Load, which keeps both views of a valid shape in step.
        json j = json::parse(stored[key].get<std::string>(), nullptr, false);
        if (j.is_discarded() || !parse(j)) return std::string("\"") + key + "\" has the wrong shape";
        return "";
    };
    if (stored.contains("ActiveSkin") && !stored["ActiveSkin"].is_string()) return "\"ActiveSkin\" is not a string";
    // All three checks run while the list is built; the first problem in the order Skins, Quests,
    // PremiumSkins is the one reported.
    for (const std::string& problem : {storedJson("Skins", ParseSkins), storedJson("Quests", ParseQuests),
                                       storedJson("PremiumSkins", ParsePremiumSkins)})
        if (!problem.empty()) return problem;
    return "";
}

// ---- life ----

void Player::Awake() {
    // References set beforehand win over the shared instances. They must be settled before Load,
    // which reads the store and takes the level and quest limits from the settings.
    if (!gameSettings) gameSettings = GameSettings::Instance();
    if (!events) events = VantorEvents::Instance;
    if (!store) store = Platform::prefs;
    if (!gameSettings) Log::Error("Player - no GameSettings");
    Instance = this;
    world().DontDestroyOnLoad(&node());
    Load();
}

void Player::OnDestroy() {
    // Clears the pointer only if it is still this object, so a late destroy cannot drop a newer
    // profile.
    if (Instance == this) Instance = nullptr;
}

void Player::OnApplicationPause(bool paused) {
    if (paused) Save();
}

// Falls back at each call, not just in Awake, so an event hub created after this component is
// still reached. The result can be null, and callers test for that.
VantorEvents* Player::hub() const { return events ? events : VantorEvents::Instance; }

void Player::SetAudio(bool on) {
    audioEnabled = on ? 1 : 0;
    Save();
}

// ---- money and keys ----

void Player::AddMoney(int amount, const std::string& place) {
    Money = SaturatingAdd(Money, amount);
    // Listeners run after the balance has changed and receive the requested amount, even where the
    // sum was held at a limit.
    if (auto* h = hub()) h->Fire_MoneyChanged(amount, Money, place);
    Save();
}

// The balance may drop below zero; nothing here compares it with the amount, and a negative Money
// is accepted on load.
void Player::SpendMoney(int amount, const std::string& place) {
    Money = SaturatingAdd(Money, -static_cast<long long>(amount));
    if (auto* h = hub()) h->Fire_MoneyChanged(-amount, Money, place);
    Save();
}

void Player::AddKeys(int count) {
    Keys = SaturatingAdd(Keys, count);
    // Holding 2 keys and adding 2 gives 4, which is cut to 3. The cap comes before the event, so
    // listeners are not shown a count above MaxKeys.
    if (Keys > MaxKeys) {
        Log::Warning("Cannot have more than 3 keys");
        Keys = MaxKeys;
    }
    KeysChanged.Invoke(Keys);
    Save();
}

int Player::UseChestKey() {
    const auto& prizes = levels().PrizeRewards;
    // Without prizes there is no index to draw, so the method returns 0 before money or keys
    // change.
    if (prizes.empty()) {
        Log::Error("Player - no chest prizes in the level settings");
        return 0;
    }
    int prize = prizes[engine::Random::Range(0, static_cast<int>(prizes.size()))];
    AddMoney(prize, MoneyPlaces::ChestScreen);
    // Taken after the save on purpose: the next save stores the lower count.
    Keys -= 1;
    return prize;
}

// ---- level progress and rewards ----

int Player::GetRewardForFinishedLevel(const LevelResult& levelResult, bool mulipliedByAds) const {
    // With 5 kills at 10 and 2 rescues at 20 the reward is 90, and an ad multiplier of 3 makes it
    // 270. Killed hostages do not lower it.
    int reward = levelResult.KilledEnemies * gameSettings->RewardForKilledEnemy +
                 levelResult.SavedHostages * gameSettings->RewardForSavedHostage;
    return mulipliedByAds ? reward * gameSettings->AdRewardMultiplier : reward;
}

void Player::FinishLevel(const LevelResult& levelResult, bool mulipliedByAds) {
    Log::Info("Player - Finish level:" + std::to_string(levelResult.Level) + " keys:" +
              std::to_string(levelResult.CollectedKeys) + " multiplied " + BoolText(mulipliedByAds));
    AddMoney(GetRewardForFinishedLevel(levelResult, mulipliedByAds), MoneyPlaces::LevelFinishedScreen);
    AddKeys(levelResult.CollectedKeys);
    // AddMoney and AddKeys have already saved with the old Level, so the Save at the end is what
    // stores the new one. Listeners of LevelFinished see the raised Level, while levelResult is
    // passed on as it came in.
    Level += 1;
    if (auto* h = hub()) h->Fire_LevelFinished(levelResult);
    Save();
}

int Player::GetAbsoluteLevel() const {
    // Counts levels across prestiges: Level 4 at Prestige 2 with 30 levels gives 64. The product
    // is widened first so it cannot overflow an int.
    return SaturatingAdd(Level, static_cast<long long>(Prestige) * levels().GetLevelsCount());
}

void Player::DoPrestige() {
    // Money, skins and quests survive. When Level has reached the level count, the absolute level
    // stays level through the reset: with 30 levels, 30 + 0 * 30 becomes 0 + 1 * 30.
    Level = 0;
    Keys = 0;
    Prestige = SaturatingAdd(Prestige, 1);
    Save();
}

// ---- rewarded videos ----

int Player::GetRewardForWatchedAd() const {
    const AdSettings& ads = gameSettings->Ads;
    // A percentage of the current skin price, with the fraction dropped: a price of 255 at 30
    // percent is 76.5 and pays 76, unless WatchAdRewardMax is lower. A price of -1 at 30 percent
    // is -0.3, which truncates to 0.
    float share = static_cast<float>(GetRegularSkinUnlockCost()) / 100.0f *
                  static_cast<float>(ads.WatchAdPertentageFromUpgradeCost);
    return std::min(ads.WatchAdRewardMax, static_cast<int>(std::trunc(share)));
}

void Player::AdWatchedSuccesfully() {
    int reward = GetRewardForWatchedAd();
    AddMoney(reward, MoneyPlaces::GemAdButton);
    if (AnTracker::Instance) AnTracker::Instance->TrackGemAdWatched(reward);
}

// ---- regular skins ----

int Player::GetRegularSkinUnlockCost() const {
    const auto& costs = skins().RegularSkinsUnlockCosts;
    // SkinUpgradeLevel is the index into the price list, and -1 means no price is left. Profiles
    // start at 1, so with prices {0, 100, 200} the first unlock costs 100, the second 200, and
    // level 3 yields -1.
    if (SkinUpgradeLevel < 0 || SkinUpgradeLevel >= static_cast<int>(costs.size())) return -1;
    return costs[SkinUpgradeLevel];
}

bool Player::CanUnlockRegularSkin() const {
    int cost = GetRegularSkinUnlockCost();
    // The -1 must be ruled out first, or a balance of 0 would count as enough. Money equal to the
    // price is sufficient.
    return cost != -1 && Money >= cost;
}

// Answers for ownership and upgrade level only; whether the player can pay is the question of the
// overload without arguments.
bool Player::CanUnlockRegularSkin(const std::string& skinId) const {
    if (IsSkinUnlocked(skinId)) return false;
    const SkinDefinition* def = skins()[skinId];
    return def && SkinUpgradeLevel >= def->MinUpgradeLevel;
}

// The pointers refer into the settings' own skin list, so they hold only while that list is left
// unchanged.
std::vector<const SkinDefinition*> Player::regularSkinCandidates() const {
    std::vector<const SkinDefinition*> out;
    for (auto& s : skins().RegularSkins)
        if (!IsSkinUnlocked(s.Id) && s.MinUpgradeLevel <= SkinUpgradeLevel) out.push_back(&s);
    return out;
}

std::optional<std::string> Player::UnlockRandomRegularSkin() {
    // The price must be read before SkinUpgradeLevel is raised below, since the level selects it.
    // This method does not compare it with Money; CanUnlockRegularSkin() does.
    int cost = GetRegularSkinUnlockCost();
    if (cost == -1) {
        Log::Error("Player - no regular skin price for SkinUpgradeLevel " + std::to_string(SkinUpgradeLevel));
        return std::nullopt;
    }
    auto candidates = regularSkinCandidates();
    if (candidates.empty()) return std::nullopt;
    // The id is copied out as a string, so the later steps do not depend on the candidate list.
    std::string id = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]->Id;

    // The skin is owned and the level raised before SkinUnlocked fires, so a listener asking
    // IsSkinUnlocked gets true.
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
    // Keeps the list free of duplicates, which matters for premium skins that may already be owned
    // when their counter reaches the cost.
    if (!IsSkinUnlocked(skinId)) unlockedSkins.push_back(skinId);
}

void Player::SetActiveSkin(const std::string& skinId) {
    // The id is taken as given, without an ownership check; both unlock paths in this class add
    // the skin first.
    ActiveSkin = skinId;
    if (auto* h = hub()) h->Fire_ActiveSkinChanged(skinId);
    Save();
}

// ---- premium skins ----

int Player::GetPremiumSkinCounter(const std::string& skinId) const {
    for (auto& s : PremiumSkinStates)
        if (s.Id == skinId) return s.Counter;
    // A skin without an entry has no videos counted yet, and asking does not create one.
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
    // Creates the entry at 0 on first use. The returned reference is valid only until the list
    // next grows, as push_back may move the elements.
    PremiumSkinStates.push_back({skinId, 0});
    return PremiumSkinStates.back();
}

void Player::IncreasePremiumSkinCounter(const std::string& skinId) {
    const SkinDefinition* def = findPremiumSkin(skinId);
    // Checked before premiumStateFor, so an unknown id leaves no entry in the saved profile.
    if (!def) {
        Log::Warning("Player - no premium skin " + skinId);
        return;
    }
    // The count is copied to an int, so the steps after the event do not rely on a reference into
    // the list. With a cost of 3, calls one and two only count, and the third also unlocks and
    // activates the skin.
    int counter = ++premiumStateFor(skinId).Counter;
    if (auto* h = hub()) h->Fire_PremiumSkinChangedCounter(skinId, counter, def->Cost);
    // Exactly equal: videos past the cost keep counting without unlocking again.
    if (counter == def->Cost) {
        addUnlockedSkin(skinId);
        if (auto* h = hub()) h->Fire_SkinUnlocked(skinId, kPremium);
        SetActiveSkin(skinId);
    }
    Save();
}

// ---- quest slots ----

Quests::QuestState* Player::GetQuest(int index) {
    if (index < 0 || index >= GetQuestCount()) return nullptr;
    auto& slot = Quests[index];
    // Null stands both for an empty slot and for an index outside the list. A returned pointer
    // leads into the slot itself, so changes made through it reach the profile but are not saved
    // until something calls Save.
    return slot ? &*slot : nullptr;
}

QuestSlot* Player::findQuestSlot(const std::string& questId) {
    for (auto& slot : Quests)
        if (slot && slot->QuestId == questId) return &slot;
    return nullptr;
}

Quests::QuestState* Player::GetQuest(const std::string& questId) {
    QuestSlot* slot = findQuestSlot(questId);
    // The first star follows the slot pointer and the second opens the optional, which
    // findQuestSlot has already found filled.
    return slot ? &**slot : nullptr;
}

void Player::SetQuest(QuestSlot quest, int index) {
    if (index < 0 || index >= GetQuestCount()) {
        Log::Error("Player - no quest slot " + std::to_string(index));
        return;
    }
    // Overwrites whatever the slot held; passing an empty QuestSlot clears it.
    Quests[index] = std::move(quest);
    Save();
}

void Player::RemoveQuest(const std::string& questId) {
    QuestSlot* slot = findQuestSlot(questId);
    if (!slot) return;
    slot->reset();  // the slot stays, so positions never shift
    Save();
}

std::vector<Quests::QuestState*> Player::FilterQuests(const QuestPredicate& predicate) {
    std::vector<Quests::QuestState*> out;
    for (auto& slot : Quests) {
        Quests::QuestState* q = slot ? &*slot : nullptr;
        // The predicate also receives null for empty slots and must cope with it. One that accepts
        // null puts null pointers in the result, which is how free slots can be counted.
        if (predicate(q)) out.push_back(q);
    }
    return out;
}

bool Player::ExistQuest(const QuestPredicate& predicate) const {
    // Stops at the first match, and a list without slots gives false.
    return std::any_of(Quests.begin(), Quests.end(),
                       [&](const QuestSlot& slot) { return predicate(slot ? &*slot : nullptr); });
}

// ---- persistence ----

void Player::Save() {
    if (!store) {
        Log::Error("Player - no preference store, profile not saved");
        return;
    }
    // The keys and value types here must match those in Load: an entry of another type reads as
    // its default there.
    store->SetInt("Level", Level);
    store->SetInt("Money", Money);
    store->SetInt("Keys", Keys);
    store->SetInt("Prestige", Prestige);
    store->SetInt("Audio", audioEnabled);
    store->SetInt("SkinUpgradeLevel", SkinUpgradeLevel);
    store->SetString("Skins", SkinsJson(unlockedSkins));
    store->SetString("ActiveSkin", ActiveSkin);
    store->SetString("Quests", QuestsJson(Quests));
    store->SetString("PremiumSkins", PremiumSkinsJson(PremiumSkinStates));
    // Flushed once, after all the entries have been set.
    store->Flush();
}

void Player::Load() {
    if (!store) {
        Log::Error("Player - no preference store, profile not loaded");
        return;
    }
    Level = StoredInt(*store, "Level", 0);
    Money = StoredInt(*store, "Money", 0);
    Keys = StoredInt(*store, "Keys", 0);
    Prestige = StoredInt(*store, "Prestige", 0);
    audioEnabled = StoredInt(*store, "Audio", 1);
    SkinUpgradeLevel = StoredInt(*store, "SkinUpgradeLevel", 1);
    ActiveSkin = StoredString(*store, "ActiveSkin", DefaultSkin);
    // The three list loaders dereference store, so they rely on the null check above.
    loadSkins();
    loadQuests();
    loadPremiumSkins();
    // Runs last because it corrects the numbers just read. The corrected values reach the store
    // with the next Save.
    keepLoadedInRange();
}

// Level may equal the level count (the end-of-levels screen), never more; keys are capped as
// AddKeys caps them; the upgrade level starts at 1.
void Player::keepLoadedInRange() {
    // The upper bound comes from the settings, so Level is left as read without them. With 30
    // levels, a stored 31 becomes 30.
    if (gameSettings) KeepInRange(Level, "Level", 0, levels().GetLevelsCount());
    KeepInRange(Keys, "Keys", 0, MaxKeys);
    KeepInRange(Prestige, "Prestige", 0, INT_MAX);
    KeepInRange(SkinUpgradeLevel, "SkinUpgradeLevel", 1, INT_MAX);
}

void Player::loadSkins() {
    // The default skin is only a fallback: a valid stored list replaces this one entirely.
    unlockedSkins = {DefaultSkin};
    ReadStoredJson(*store, "Skins", unlockedSkins, ParseSkins);
}

void Player::loadQuests() {
    Quests.clear();
    ReadStoredJson(*store, "Quests", Quests, ParseQuests);
    // Only an empty list is filled: a stored one keeps its slot count even when the setting changed.
    if (Quests.empty() && gameSettings) Quests.resize(std::max(0, gameSettings->Quests.MaxConcurrentQuests));
}

void Player::loadPremiumSkins() {
    // Emptied first, so loading again with a missing or unreadable entry does not keep the old
    // counters.
    PremiumSkinStates.clear();
    ReadStoredJson(*store, "PremiumSkins", PremiumSkinStates, ParsePremiumSkins);
}

}  // namespace Vantor
