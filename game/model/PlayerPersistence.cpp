// The profile: its stored form, read and written whole.
#include "game/model/PlayerProfile.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Vantor {

using engine::Log;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {


// Compact, and an id that is not valid UTF-8 is written with replacement characters rather
// than failing the whole save.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::optional<int> AsInt(const json& j) {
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
    id = j[idKey].get<std::string>();
    counter = *c;
    return true;
}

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

// A stored number outside what the game can reach is logged and brought to the nearest bound.
void KeepInRange(int& value, const char* key, int low, int high) {
    if (value >= low && value <= high) return;
    int fixed = std::clamp(value, low, high);
    Log::Error(std::string("Player - stored \"") + key + "\" is out of range (" + std::to_string(value) + "), using " +
               std::to_string(fixed));
    value = fixed;
}

// A stored entry of the other type reads as the default, and says so: silently it would look
// like lost progress.
int StoredInt(const engine::PrefStore& store, const char* key, int def) {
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

// Only what cannot be read as a profile at all sends the store to the previous copy: a count
// out of its range is repaired (and logged) by Load, so a newer profile is not lost for it.
std::string PlayerProfile::StoredProfileProblem(const json& stored) {
    for (const char* key : {"Level", "Money", "Keys", "Prestige", "Audio", "SkinUpgradeLevel"}) {
        if (stored.contains(key) && !AsInt(stored[key])) return std::string("\"") + key + "\" is not an integer";
    }
    auto storedJson = [&](const char* key, auto parse) -> std::string {
        if (!stored.contains(key)) return "";
        if (!stored[key].is_string()) return std::string("\"") + key + "\" is not a string";
        json j = json::parse(stored[key].get<std::string>(), nullptr, false);
        if (j.is_discarded() || !parse(j)) return std::string("\"") + key + "\" has the wrong shape";
        return "";
    };
    if (stored.contains("ActiveSkin") && !stored["ActiveSkin"].is_string()) return "\"ActiveSkin\" is not a string";
    for (const std::string& problem : {storedJson("Skins", ParseSkins), storedJson("Quests", ParseQuests),
                                       storedJson("PremiumSkins", ParsePremiumSkins)})
        if (!problem.empty()) return problem;
    return "";
}

// ---- persistence ----

void PlayerProfile::SetAudio(bool on) {
    audioEnabled = on ? 1 : 0;
    Save();
}

void PlayerProfile::Save() {
    if (!store) {
        Log::Error("Player - no preference store, profile not saved");
        return;
    }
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
    store->Flush();
}

void PlayerProfile::Load() {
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
    loadSkins();
    loadQuests();
    loadPremiumSkins();
    keepLoadedInRange();
    if (gameSettings) unlockEarnedPremiumSkins();
}

// Level may equal the level count (the end-of-levels screen), never more; keys are capped as
// AddKeys caps them; the upgrade level starts at 1; a balance of INT_MIN has no negation.
void PlayerProfile::keepLoadedInRange() {
    if (gameSettings) KeepInRange(Level, "Level", 0, levels().GetLevelsCount());
    KeepInRange(Money, "Money", -INT_MAX, INT_MAX);
    KeepInRange(Keys, "Keys", 0, MaxKeys);
    KeepInRange(Prestige, "Prestige", 0, INT_MAX);
    KeepInRange(SkinUpgradeLevel, "SkinUpgradeLevel", 1, INT_MAX);
}

void PlayerProfile::loadSkins() {
    unlockedSkins = {DefaultSkin};
    ReadStoredJson(*store, "Skins", unlockedSkins, ParseSkins);
}

void PlayerProfile::loadQuests() {
    Quests.clear();
    ReadStoredJson(*store, "Quests", Quests, ParseQuests);
    if (!gameSettings) return;
    const int slots = std::max(0, gameSettings->Quests.MaxConcurrentQuests);
    // Only an empty list is filled, and a shorter one keeps its slot count.
    if (Quests.empty()) Quests.resize(slots);
    if (static_cast<int>(Quests.size()) > slots) keepQuestSlots(slots);
}

// A longer list than the game has slots (a setting lowered since, an edited profile) would hand
// out more quests than the panel has room for. Its quests are kept first, in order, up to the
// slot count; the rest is dropped and named in the log.
void PlayerProfile::keepQuestSlots(int slots) {
    std::vector<QuestSlot> kept;
    std::vector<std::string> dropped;
    const size_t stored = Quests.size();
    for (auto& slot : Quests) {
        if (!slot) continue;
        if (static_cast<int>(kept.size()) < slots)
            kept.push_back(std::move(slot));
        else
            dropped.push_back(slot->QuestId);
    }
    kept.resize(slots);
    Quests = std::move(kept);
    constexpr size_t kNamed = 5;
    std::string names;
    for (size_t i = 0; i < dropped.size() && i < kNamed; ++i) names += (i ? ", " : "") + dropped[i];
    if (dropped.size() > kNamed) names += " and " + std::to_string(dropped.size() - kNamed) + " more";
    Log::Error("Player - stored \"Quests\" has " + std::to_string(stored) + " slots, keeping " + std::to_string(slots) +
               "; quests dropped: " + (dropped.empty() ? std::string("none") : names));
}

void PlayerProfile::loadPremiumSkins() {
    PremiumSkinStates.clear();
    ReadStoredJson(*store, "PremiumSkins", PremiumSkinStates, ParsePremiumSkins);
}

}  // namespace Vantor
