/*
 * Brings the game up, checks its data and reports its state as JSON. The constructor publishes the
 * asset database and the preference store through global pointers, registers component types and
 * scenes, and validates the assets; Start then loads the consent scene. Validation builds
 * templates and level roots and discards the results at once, so only their errors matter.
 * StateSnapshot reads the live world, and the destructor takes the two global pointers back.
 */
#include "game/flow/GameApp.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiEventSystem.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/HostageController.h"
#include "game/flow/ComponentTypes.h"
#include "game/flow/Platform.h"
#include "game/flow/Player.h"
#include "game/flow/SceneBuilders.h"
#include "game/flow/SystemBrowser.h"
#include "game/flow/Scenes.h"
#include "game/flow/VantorGame.h"
#include "game/flow/settings/AppSettings.h"
#include "game/flow/settings/GameSettings.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/MainMenuUi.h"
#include "game/screens/RestartController.h"
#include "game/screens/VantorUi.h"
#include "game/screens/WinScreen.h"

namespace Vantor {

using nlohmann::json;

// The order matters: the asset database is made current before validation reads from it, and
// component types are registered before ValidateAssets builds the templates that name them.
GameApp::GameApp(const GameConfig& config) {
    assets = std::make_unique<engine::AssetDatabase>(config.assetsDir);
    engine::AssetDatabase::SetCurrent(assets.get());
    GameSettings::Reset();
    AppSettings::Reset();
    TilesSettings::Reset();
    prefs = std::make_unique<engine::PrefStore>(config.dataDir / engine::PrefStore::kFileName,
                                                Player::StoredProfileProblem);
    Platform::prefs = prefs.get();
    RegisterAllComponents();
    ValidateAssets();
    engine::UiEventSystem::Get();
    RegisterScenes();
}

// The body runs before the members are freed, so neither global is left pointing at a dead object.
// Each is cleared only if it is still this app's own, which leaves one set by another GameApp in
// place.
GameApp::~GameApp() {
    if (Platform::prefs == prefs.get()) Platform::prefs = nullptr;
    if (engine::AssetDatabase::Current() == assets.get())
        engine::AssetDatabase::SetCurrent(nullptr);
}

namespace {

// Resource paths of the templates in a folder of the assets and its subfolders, sorted.
std::vector<std::string> TemplatesUnder(const std::filesystem::path& root, const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // Errors go to ec instead of being thrown, so a missing folder gives an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // The path is made relative to the asset root and loses its extension:
        // Templates/Effects/Spark.json becomes Templates/Effects/Spark, with forward slashes on
        // every platform.
        std::string path = std::filesystem::relative(it->path(), root).replace_extension().generic_string();
        out.push_back(path);
    }
    // Directory order is unspecified; sorting fixes the order in which templates are built and so
    // which broken one is met first.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// The settings records are checked first because the later steps take template paths and the level
// count from them.
void GameApp::ValidateAssets() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings)
        throw engine::AssetError(assets->FileFor("Settings/GameSettings").string(), "type", "must be \"GameSettings\"");
    if (!AppSettings::Instance())
        throw engine::AssetError(assets->FileFor("Settings/AppSettings").string(), "type", "must be \"AppSettings\"");
    // A link the consent screen cannot open is a broken setting, found now rather than on a tap.
    const AppSettings* app = AppSettings::Instance();
    // The field name travels with each link so that the error can name the one that failed.
    for (auto [field, link] : {std::pair{"TermsOfUseLink", &app->TermsOfUseLink},
                               std::pair{"PrivacyPolicyLink", &app->PrivacyPolicyLink}})
        if (!SystemBrowser::IsSafeAddress(*link))
            throw engine::AssetError(assets->FileFor("Settings/AppSettings").string(), field,
                                     "must be an http or https address with a plain host name");
    if (!TilesSettings::GetInstance())
        throw engine::AssetError(assets->FileFor("Settings/Tiles").string(), "type", "must be \"TilesSettings\"");
    // Templates and levels are built once, detached, so their data is checked now. Every file under
    // Templates is built, also those only used mid-level (effects), so none can fail in play.
    for (const std::string* t : {&settings->VantorTemplate, &settings->EnemyTemplate, &settings->HostageTemplate,
                                 &settings->KeyTemplate})
        engine::NodeBuilder::FromTemplate(*t);
    for (const std::string& t : TemplatesUnder(assets->Root(), "Templates")) engine::NodeBuilder::FromTemplate(t);
    for (int i = 0; i < settings->Levels.GetLevelsCount(); ++i) {
        // Level files are numbered from 0: a count of 3 reads Levels/0, Levels/1 and Levels/2.
        std::string path = "Levels/" + std::to_string(i);
        auto level = assets->Read(path, "");
        // The same check the scene load makes, so a level that would not load stops start-up.
        if (level.String("type") != "Scene") level.Fail("type", "must be \"Scene\"");
        for (const auto& root : level.Array("roots")) engine::NodeBuilder::Build(root);
        const LevelDefinition& def = settings->Levels.GetLevelDefinition(i);
        for (const std::string* t : {&def.EnemySettings->BulletTemplate, &def.EnemySettings->GunFirePS,
                                     &def.EnemySettings->EnemyVisualTemplate})
            if (!t->empty()) engine::NodeBuilder::FromTemplate(*t);
    }
}

void GameApp::Start() { engine::World::Current().LoadScene(Scenes::ConsentScene); }

void GameApp::SetPaused(bool paused) { engine::World::Current().SetApplicationPaused(paused); }

namespace {

json Vec(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

json LevelJson(const LevelResult& r) {
    return {{"Level", r.Level},
            {"TotalEnemies", r.TotalEnemies},
            {"KilledEnemies", r.KilledEnemies},
            {"TotalHostages", r.TotalHostages},
            {"SavedHostages", r.SavedHostages},
            {"KilledHostages", r.KilledHostages},
            {"CollectedKeys", r.CollectedKeys},
            {"TotalKeys", r.TotalKeys},
            {"WasVantorHit", r.WasVantorHit},
            {"Spotted", r.Spotted}};
}

// Adds the name once per active instance, so two active screens of one type appear twice, and one
// under an inactive parent is left out.
template <class T>
void AddScreen(json& screens, const char* name) {
    for (T* s : engine::World::Current().FindComponents<T>())
        if (s->node().ActiveInHierarchy()) screens.push_back(name);
}

}  // namespace

json GameApp::StateSnapshot() const {
    auto& world = engine::World::Current();
    json s;
    s["time"] = engine::Time::time;
    s["frame"] = engine::Time::frameCount;
    s["scenes"] = json::array();
    for (auto* scene : world.LoadedScenes()) s["scenes"].push_back(scene->Name());
    s["profile"] = prefs->Snapshot();

    json screens = json::array();
    // This screen is found by its node's name, the others by component type, so renaming the node
    // would drop it from the list.
    if (engine::Node* consent = world.FindDeep("ConsentScreen"); consent && consent->ActiveInHierarchy())
        screens.push_back("ConsentScreen");
    AddScreen<MainMenuUi>(screens, "MainMenuUi");
    AddScreen<VantorUi>(screens, "VantorUi");
    AddScreen<WinScreen>(screens, "WinScreen");
    AddScreen<RestartController>(screens, "RestartController");
    AddScreen<EndGameScreen>(screens, "EndGameScreen");
    s["screens"] = screens;

    VantorGame* game = VantorGame::Instance;
    // Without a game the object ends here, so a reader has to allow for missing level, vantor,
    // enemies and hostages keys.
    if (!game) return s;
    s["level"] = LevelJson(game->levelResult);
    // The game's pointer is compared with the controller found in the world before it is followed;
    // on a mismatch the "vantor" key is left out and the pointer is not read.
    if (VantorController* v = game->vantor; v && world.FindComponent<VantorController>() == v) {
        s["vantor"] = {{"position", Vec(v->node().Position())},
                       {"hp", v->GetHp()},
                       {"totalHp", v->GetTotalHp()},
                       {"alive", v->alive}};
    }
    // Dead enemies are not filtered out but listed with alive set to false while their components
    // are still found; with none found the value is an empty array.
    json enemies = json::array();
    for (EnemyController* e : world.FindComponents<EnemyController>(true))
        enemies.push_back({{"name", e->node().name},
                           {"alive", e->alive},
                           {"position", Vec(e->node().Position())},
                           {"state", e->StateName()}});
    s["enemies"] = enemies;
    json hostages = json::array();
    for (HostageController* h : world.FindComponents<HostageController>(true))
        hostages.push_back({{"name", h->node().name}, {"alive", h->alive}, {"following", h->following}});
    s["hostages"] = hostages;
    return s;
}

}  // namespace Vantor
