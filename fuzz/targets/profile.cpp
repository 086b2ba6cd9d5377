// The profile file: the preference store reads it, the profile takes its entries. Whatever it
// held, what the profile saves back must read again as the same values and pass the store's
// own check (what the game writes, it must be able to read).
#include <cstdlib>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/Player.h"
#include "game/model/settings/GameSettings.h"

namespace {

Vantor::GameSettings& Settings() {
    static Vantor::GameSettings g = [] {
        Vantor::GameSettings s;
        Vantor::SkinDefinition male;
        male.Id = "reg_standard_male";
        Vantor::SkinDefinition robot;
        robot.Id = "prem_robot";
        robot.Cost = 3;
        s.Skins.RegularSkins = {male};
        s.Skins.PremiumSkins = {robot};
        s.Skins.RegularSkinsUnlockCosts = {0, 100, 200};
        s.Quests.MaxConcurrentQuests = 3;
        s.Levels.PrizeRewards = {50};
        s.Levels.Levels.resize(5);
        return s;
    }();
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static engine::World world;
    const auto file = fuzz::Scratch() / "prefs.json";
    std::error_code ec;
    std::filesystem::remove(file.string() + engine::PrefStore::kPreviousSuffix, ec);
    fuzz::Write(file, data, size);

    engine::PrefStore store(file, Vantor::Player::StoredProfileProblem);
    auto node = std::make_unique<engine::Node>("Player");
    auto* player = node->AddComponent<Vantor::Player>();
    player->gameSettings = &Settings();
    player->store = &store;
    engine::Node* placed = world.ActiveScene().AddRoot(std::move(node));  // Awake loads
    player->Save();
    const auto saved = store.Snapshot();
    world.DestroyImmediate(placed);

    engine::PrefStore again(file, Vantor::Player::StoredProfileProblem);
    if (again.Snapshot() != saved) std::abort();
    if (!Vantor::Player::StoredProfileProblem(saved).empty()) std::abort();
    // Moved-aside copies pile up otherwise.
    for (auto& e : std::filesystem::directory_iterator(fuzz::Scratch()))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(e.path(), ec);
    return 0;
}
