#pragma once
// How many levels the shipped settings list, for tests about the end of the levels.
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace vantor::test {

inline int ShippedLevelCount() {
    std::ifstream in(VANTOR_SOURCE_DIR "/assets/Settings/GameSettings.json");
    return static_cast<int>(nlohmann::json::parse(in)["Levels"]["Levels"].size());
}

// Every level index the shipped settings list, for a test per level; read when the tests are
// listed, so a level added to the list gets its test. A broken file gives level 0 alone, whose
// test then fails on it.
inline std::vector<int> ShippedLevelIndices() {
    std::ifstream in(VANTOR_SOURCE_DIR "/assets/Settings/GameSettings.json");
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded()) return {0};
    std::vector<int> levels;
    for (size_t i = 0; i < settings["Levels"]["Levels"].size(); ++i) levels.push_back(static_cast<int>(i));
    return levels;
}

}  // namespace vantor::test
