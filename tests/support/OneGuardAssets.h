#pragma once
// A copy of the shipped assets whose first level holds one guard that stands with its back to
// the Vantor's start (the spawn point's own behaviour graph starts in Standing): a level that
// scripted touches win by walking straight at the guard.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace vantor::test {

inline std::filesystem::path OneGuardAssets(const std::filesystem::path& dir) {
    using nlohmann::json;
    std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(VANTOR_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    json graph = json::parse(std::ifstream(assets / "Animations" / "Guard.json"));
    graph["defaultState"] = "Standing";
    std::ofstream(assets / "Animations" / "GuardStanding.json") << graph.dump(1);
    json level = json::parse(std::ifstream(assets / "Levels" / "0.json"));
    for (auto& child : level["roots"][0]["children"]) {
        if (child["name"] != "Enemies") continue;
        child["children"] = json::array({{{"name", "Spawn_0"},
                                          {"position", {0, 0, 4}},
                                          {"rotation", 0},
                                          {"components", json::array({{{"type", "EnemySpawnPoint"},
                                                                       {"EnemyAI", "Animations/GuardStanding"}}})}}});
    }
    std::ofstream(assets / "Levels" / "0.json") << level.dump(1);
    return assets;
}

}  // namespace vantor::test
