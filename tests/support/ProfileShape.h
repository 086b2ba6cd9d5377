#pragma once
// Checks that a prefs.json holds the persisted profile in its exact form: the ten entries,
// ints stored as numbers, the JSON values as compact strings with their members in order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace flowtest {

inline const std::vector<std::string>& ProfileIntKeys() {
    static const std::vector<std::string> keys{"Level", "Money", "Keys", "Prestige", "Audio", "SkinUpgradeLevel"};
    return keys;
}

inline const std::vector<std::string>& ProfileStringKeys() {
    static const std::vector<std::string> keys{"Skins", "ActiveSkin", "Quests", "PremiumSkins"};
    return keys;
}

// A stored JSON value: parsed with its member order kept; it must be written without spaces.
inline nlohmann::ordered_json StoredJson(const nlohmann::ordered_json& prefs, const std::string& key) {
    const std::string raw = prefs.at(key).get<std::string>();
    auto parsed = nlohmann::ordered_json::parse(raw, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << key << " is not JSON: " << raw;
    if (!parsed.is_discarded()) {
        EXPECT_EQ(parsed.dump(), raw) << key << " is not compact";
    }
    return parsed;
}

inline void ExpectIdCounterObject(const nlohmann::ordered_json& e, const std::string& idKey, const std::string& where) {
    ASSERT_TRUE(e.is_object()) << where;
    std::vector<std::string> members;
    for (auto& [k, v] : e.items()) members.push_back(k);
    EXPECT_EQ(members, (std::vector<std::string>{idKey, "Counter"})) << where;
    EXPECT_TRUE(e[idKey].is_string()) << where;
    EXPECT_TRUE(e["Counter"].is_number_integer()) << where;
}

// `extraKeys` are the other keys the store may hold (the consent flag).
inline void ExpectProfileShapes(const nlohmann::ordered_json& prefs, size_t questSlots,
                                const std::set<std::string>& extraKeys = {"consent_agree"}) {
    std::set<std::string> expected = extraKeys;
    for (auto& k : ProfileIntKeys()) expected.insert(k);
    for (auto& k : ProfileStringKeys()) expected.insert(k);
    std::set<std::string> actual;
    for (auto& [k, v] : prefs.items()) actual.insert(k);
    EXPECT_EQ(actual, expected);
    for (auto& k : ProfileIntKeys()) EXPECT_TRUE(prefs.contains(k) && prefs[k].is_number_integer()) << k;
    for (auto& k : ProfileStringKeys()) ASSERT_TRUE(prefs.contains(k) && prefs[k].is_string()) << k;

    auto skins = StoredJson(prefs, "Skins");
    ASSERT_TRUE(skins.is_array());
    for (auto& s : skins) EXPECT_TRUE(s.is_string());

    auto quests = StoredJson(prefs, "Quests");
    ASSERT_TRUE(quests.is_array());
    EXPECT_EQ(quests.size(), questSlots);
    for (size_t i = 0; i < quests.size(); ++i)
        if (!quests[i].is_null()) ExpectIdCounterObject(quests[i], "QuestId", "Quests[" + std::to_string(i) + "]");

    auto premium = StoredJson(prefs, "PremiumSkins");
    ASSERT_TRUE(premium.is_array());
    for (size_t i = 0; i < premium.size(); ++i)
        ExpectIdCounterObject(premium[i], "Id", "PremiumSkins[" + std::to_string(i) + "]");
}

}  // namespace flowtest
