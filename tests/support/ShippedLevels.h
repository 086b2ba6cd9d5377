#pragma once
// How many levels the shipped settings list, for tests about the end of the levels.
#include <fstream>

#include <nlohmann/json.hpp>

namespace vantor::test {

inline int ShippedLevelCount() {
    std::ifstream in(VANTOR_SOURCE_DIR "/assets/Settings/GameSettings.json");
    return static_cast<int>(nlohmann::json::parse(in)["Levels"]["Levels"].size());
}

}  // namespace vantor::test
