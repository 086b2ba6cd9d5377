#pragma once
// A copy of the shipped assets whose first level holds one guard that stands with its back to
// the Vantor's start (the spawn point's own behaviour graph starts in Standing): a level that
// scripted touches win by walking straight at the guard.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace vantor::test {

// `ai` is the spawn point's behaviour graph: GuardStanding (the guard graph starting in Standing,
// made here) or any shipped one.
inline std::filesystem::path OneGuardAssets(const std::filesystem::path& dir,
                                            const std::string& ai = "Animations/GuardStanding") {
    using nlohmann::json;
    std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(VANTOR_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    json graph = json::parse(std::ifstream(assets / "Animations" / "Guard.json"));
    graph["defaultState"] = "Standing";
    std::ofstream(assets / "Animations" / "GuardStanding.json") << graph.dump(1);
    json level = json::parse(std::ifstream(assets / "Levels" / "0.tmj"));
    for (auto& layer : level["layers"]) {
        if (layer["name"] != "Enemies") continue;
        // One point object at (0, 0, 4) on the 26 x 42 map, facing up the screen.
        layer["objects"] = json::array({{{"id", 900},
                                         {"name", "Spawn_0"},
                                         {"point", true},
                                         {"type", "EnemySpawnPoint"},
                                         {"x", 13 * 32},
                                         {"y", 17 * 32},
                                         {"properties", json::array({{{"name", "EnemyAI"},
                                                                      {"type", "string"},
                                                                      {"value", ai}}})}}});
    }
    std::ofstream(assets / "Levels" / "0.tmj") << level.dump(1);
    return assets;
}

}  // namespace vantor::test
