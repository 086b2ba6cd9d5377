#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/SimulatedMediation.h"

namespace engine {
class AssetDatabase;
class PrefStore;
}

namespace Vantor {

struct GameConfig {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    // What every rewarded video does in this run.
    sdk::VideoOutcome adOutcome = sdk::VideoOutcome::Finish;
};

class SimulatedSdks;

// The game inside a world: asset and preference stores, component types, scenes. Made by the
// app after the world; loads and checks every settings file, template and level at once, so a
// bad file stops start-up (engine::AssetError) instead of failing mid-game.
class GameApp {
public:
    explicit GameApp(const GameConfig& config);
    ~GameApp();

    // Opens the first scene.
    void Start();
    // The app went to the background (true) or came back (false).
    void SetPaused(bool paused);
    // Whether the player asked for a pause (Escape during play) since the last call.
    static bool TakePauseRequest();
    // While the player's pause lasts, after the app stepped the input: whether this step asks
    // to play on (Escape, the back key, or a tap anywhere on the veil).
    static bool ResumeRequested();
    // A JSON snapshot of the running game for tools and tests.
    nlohmann::json StateSnapshot() const;

    engine::PrefStore& Prefs() { return *prefs; }
    // The simulated ad network: the app advances it every frame and shows what it covers.
    sdk::SimulatedMediation& Ads();

private:
    void ValidateAssets();
    std::unique_ptr<engine::AssetDatabase> assets;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<SimulatedSdks> sdks;
};

}  // namespace Vantor
