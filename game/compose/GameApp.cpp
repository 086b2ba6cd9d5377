/*
 * Brings the game up, checks its data before any scene is shown, and describes the running state
 * as JSON. The constructor works in a fixed order: the asset database becomes current, cached
 * settings are dropped, the preference store is opened, component types are registered, and only
 * then are the assets validated and the simulated services created. Validation throws on the first
 * fault, so broken data stops the start instead of surfacing during play. Start then loads the
 * consent scene, and StateSnapshot can be taken from there on, with its level section present only
 * while a VantorGame exists.
 */
#include "game/run/BackKey.h"
#include "game/compose/GameApp.h"

#include <cstdio>

#include "engine/input/Input.h"
#include <algorithm>
#include <iostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/tiled/SceneSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "game/stage/Level.h"
#include "game/stage/LevelPlacement.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEventSystem.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/HostageController.h"
#include "game/compose/ComponentTypes.h"
#include "game/compose/ShopSnapshot.h"
#include "game/characters/SkinController.h"
#include "game/model/Platform.h"
#include "game/compose/QuestPanelBuilder.h"
#include "game/compose/SceneBuilders.h"
#include "game/model/Scenes.h"
#include "game/run/VantorGame.h"
#include "game/model/settings/AppSettings.h"
#include "game/model/settings/GameSettings.h"
#include "game/compose/SimulatedSdks.h"
#include "game/screens/ChestController.h"
#include "game/model/Player.h"
#include "game/run/SaveNotice.h"
#include "game/run/SystemBrowser.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/MainMenuUi.h"
#include "game/screens/RestartController.h"
#include "game/screens/VantorUi.h"
#include "game/screens/WinScreen.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceSettings.h"
#include "engine/ui/Button.h"

namespace Vantor {

using nlohmann::json;

GameApp::GameApp(const GameConfig& config) {
    assets = std::make_unique<engine::AssetDatabase>(config.assetsDir);
    engine::AssetDatabase::SetCurrent(assets.get());
    // Done once the new database is current and before anything below asks for an instance, so
    // settings cached by an earlier GameApp are not carried into this one.
    GameSettings::Reset();
    AppSettings::Reset();
    TilesSettings::Reset();
    ServiceSettings::Reset();
    prefs = std::make_unique<engine::PrefStore>(config.dataDir / engine::PrefStore::kFileName,
                                                Player::StoredProfileProblem);
    // A plain pointer to a store this object owns; the destructor takes it back before the store
    // goes away.
    Platform::prefs = prefs.get();
    // The log has the details; the player running from a shell gets one line per run of failures.
    prefs->OnSaveFailed([](const std::string& reason) {
        std::cerr << "vantor: Progress could not be saved: " << reason << std::endl;
    });
    // Must precede ValidateAssets, which builds templates and levels and so needs every type name
    // they use.
    RegisterAllComponents();
    ValidateAssets();
    sdks = std::make_unique<SimulatedSdks>(config.dataDir, ServiceSettings::Instance(), config.adOutcome);
    engine::UiEventSystem::Get();
    RegisterScenes();
}

GameApp::~GameApp() {
    // The services go first, while the preferences and the asset database are still in place.
    sdks.reset();
    // The shared pointers are cleared only if they still refer to this app's objects, so if
    // another GameApp has since installed its own, those stay.
    if (Platform::prefs == prefs.get()) Platform::prefs = nullptr;
    if (engine::AssetDatabase::Current() == assets.get())
        engine::AssetDatabase::SetCurrent(nullptr);
}

namespace {

// Resource paths of the templates in a folder of the assets and its subfolders, sorted.
std::vector<std::string> TemplatesUnder(const std::filesystem::path& root, const std::string& folder) {
    std::vector<std::string> out;
    // With an error code the iterator does not throw: a missing folder gives an empty list, and an
    // error midway ends the walk with what was found so far.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Gives the form FromTemplate takes, relative to the root, without extension and with
        // forward slashes: root/Templates/Effects/Spark.json becomes Templates/Effects/Spark.
        std::string path = std::filesystem::relative(it->path(), root).replace_extension().generic_string();
        out.push_back(path);
    }
    // Directory order is unspecified; sorting makes the same broken template the first to be
    // reported on every run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

namespace {

// Searches depth first, the node itself before its children, and returns null when the tree holds
// no Level.
const engine::Node* LevelRootOf(const engine::Node& n) {
    if (n.GetComponent<Level>()) return &n;
    for (const auto& c : n.Children())
        if (const engine::Node* found = LevelRootOf(*c)) return found;
    return nullptr;
}

std::string Distance(float d) {
    // A negative distance is not a measurement and is put into words; others get two decimals, so
    // 1.5 reads "1.50".
    if (d < 0) return "more than 50";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", d);
    return text;
}

// A guard put off the mesh stands where it is and cannot walk (its patrol finds no destination,
// for ever): the level is refused now, with the spot named, as the level checker names it.
void RefuseSpotsOffTheMesh(const std::string& path, const std::vector<std::unique_ptr<engine::Node>>& roots) {
    for (const auto& root : roots) {
        const engine::Node* level = LevelRootOf(*root);
        if (!level) continue;
        // Built through the shared cache: the level's own load copies this mesh.
        engine::NavMesh mesh;
        if (!mesh.Build(Level::NavInput(*level), nullptr, &engine::NavMeshCache::Shared())) continue;  // told when the level loads
        // The first spot found ends the check by throwing, so a level with several is corrected
        // one start at a time.
        for (const OffMeshSpot& s : SpotsOffTheMesh(*level, mesh)) {
            char at[96];
            std::snprintf(at, sizeof at, "(%g, %g, %g)", s.position.x, s.position.y, s.position.z);
            throw engine::AssetError(engine::scene_source::FileOf(path), s.name,
                                     std::string("at ") + at + " is " + Distance(s.distance) +
                                         " from the mesh: keep spots within 1.0 of the floor");
        }
    }
}

}  // namespace

// Runs inside the constructor, so an exception from here means no GameApp comes into being.
// Settings are checked first because the template and level names below are taken from them.
void GameApp::ValidateAssets() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings)
        throw engine::AssetError(assets->FileFor("Settings/GameSettings").string(), "type", "must be \"GameSettings\"");
    if (!AppSettings::Instance())
        throw engine::AssetError(assets->FileFor("Settings/AppSettings").string(), "type", "must be \"AppSettings\"");
    // The result is not needed: asking for the instance makes the settings load now, before the
    // services are built from them.
    ServiceSettings::Instance();
    // A link the consent screen cannot open is a broken setting, found now rather than on a tap.
    const AppSettings* app = AppSettings::Instance();
    // Each link is paired with its field name so that the error can say which of the two is wrong.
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
    // The folder walk cannot notice a template that the settings name but that does not exist,
    // which is why the four above are also built by name.
    for (const std::string& t : TemplatesUnder(assets->Root(), "Templates")) engine::NodeBuilder::FromTemplate(t);
    for (int i = 0; i < settings->Levels.GetLevelsCount(); ++i) {
        // The same build the scene load makes, so a level that would not load stops start-up.
        const std::string path = "Levels/" + std::to_string(i);
        // Building the roots is itself part of the check. They are a temporary that lives until
        // the call returns, so nothing of the level stays behind.
        RefuseSpotsOffTheMesh(path, engine::scene_source::BuildRoots(path));
        const LevelDefinition& def = settings->Levels.GetLevelDefinition(i);
        for (const std::string* t : {&def.EnemySettings->BulletTemplate, &def.EnemySettings->GunFirePS,
                                     &def.EnemySettings->EnemyVisualTemplate})
            if (!t->empty()) engine::NodeBuilder::FromTemplate(*t);
    }
}

sdk::SimulatedMediation& GameApp::Ads() { return sdks->Mediation(); }

void GameApp::Start() { engine::World::Current().LoadScene(Scenes::ConsentScene); }

void GameApp::SetPaused(bool paused) { engine::World::Current().SetApplicationPaused(paused); }

bool GameApp::TakePauseRequest() { return BackKey::TakePauseRequest(); }

// Either Escape or a new touch ends the pause. VantorInput ignores that touch until its release,
// so resuming does not also order a walk.
bool GameApp::ResumeRequested() {
    const engine::Input& input = engine::Input::Get();
    return input.Keys().Pressed(engine::Key::Escape) || input.Primary().down;
}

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

// The four keys are present in each result, with null for a video that is not there, so a script
// can read them without testing for them first. Without an AdManager, videoAvailable is false.
json AdsJson(const sdk::SimulatedMediation& network) {
    AdManager* ads = AdManager::Instance;
    json j = {{"videoAvailable", ads && ads->IsAvailable(AdType::RewardedVideo)},
              {"bannerShown", network.BannerDisplayed()},
              {"videoInProgress", nullptr},
              {"videoShowing", nullptr}};
    if (ads && ads->VideoInProgress()) j["videoInProgress"] = *ads->VideoInProgress();
    if (auto video = network.Video()) j["videoShowing"] = {{"length", video->length}, {"secondsLeft", video->secondsLeft}};
    return j;
}

template <class T>
void AddScreen(json& screens, const char* name) {
    // Adds the name once per active instance, so two active screens of one type appear twice.
    // Screens that exist but are hidden, themselves or through a parent, are left out.
    for (T* s : engine::World::Current().FindComponents<T>())
        if (s->node().ActiveInHierarchy()) screens.push_back(name);
}

}  // namespace

// Keys such as "notice", "win", "revive", "shop" and "quests" appear only while there is something
// to report, so their absence is information too. "screens" and "buttons" are there even when
// empty.
json GameApp::StateSnapshot() const {
    auto& world = engine::World::Current();
    json s;
    s["time"] = engine::Time::time;
    s["frame"] = engine::Time::frameCount;
    s["scenes"] = json::array();
    for (auto* scene : world.LoadedScenes()) s["scenes"].push_back(scene->Name());
    s["profile"] = prefs->Snapshot();

    json screens = json::array();
    // The consent screen is recognised by its node name, unlike the screens below, which are found
    // by component type; renaming the node would drop it from the list.
    if (engine::Node* consent = world.FindDeep("ConsentScreen"); consent && consent->ActiveInHierarchy())
        screens.push_back("ConsentScreen");
    AddScreen<MainMenuUi>(screens, "MainMenuUi");
    AddScreen<VantorUi>(screens, "VantorUi");
    AddScreen<WinScreen>(screens, "WinScreen");
    AddScreen<RestartController>(screens, "RestartController");
    AddScreen<EndGameScreen>(screens, "EndGameScreen");
    AddScreen<ChestController>(screens, "ChestController");
    s["screens"] = screens;
    // Each showing notice writes the same key, so with several the last one found is what the
    // snapshot holds.
    for (SaveNotice* notice : world.FindComponents<SaveNotice>())
        if (notice->Showing() && notice->text) s["notice"] = notice->text->text;
    // What the level's closing panels show, so a script can follow a reward or an offer's timer.
    for (WinScreen* win : world.FindComponents<WinScreen>())
        if (win->node().ActiveInHierarchy())
            s["win"] = {{"Amount", win->gemsValueTF ? win->gemsValueTF->text : std::string()},
                        {"TotalReward", win->totalReward},
                        {"RewardDoubled", win->rewardDoubled}};
    for (RestartController* panel : world.FindComponents<RestartController>())
        if (panel->node().ActiveInHierarchy()) s["revive"] = {{"CloseTimer", panel->closeTimer}};
    // A null result means no shop to describe, and the key is then left out rather than written as
    // null.
    if (json shop = ShopSnapshot(); !shop.is_null()) s["shop"] = shop;
    if (json quests = QuestPanelState(); !quests.is_null()) s["quests"] = quests;

    // The names an input script's "press" takes: none while a video covers the game.
    json buttons = json::array();
    if (!sdks->Mediation().Video())
        for (engine::Button* b : world.FindComponents<engine::Button>())
            if (b->CanBePressed()) buttons.push_back(b->node().name);
    s["buttons"] = buttons;
    s["ads"] = AdsJson(sdks->Mediation());

    VantorGame* game = VantorGame::Instance;
    // Outside a level the snapshot ends here, without "level", "vantor", "enemies" or "hostages".
    if (!game) return s;
    s["level"] = LevelJson(game->Result());
    // The game's pointer is followed only if the world still finds that very controller. The
    // comparison uses the address alone, so it comes before any access through it.
    if (VantorController* v = game->VantorCharacter(); v && world.FindComponent<VantorController>() == v) {
        s["vantor"] = {{"position", Vec(v->node().Position())},
                       {"hp", v->GetHp()},
                       {"totalHp", v->GetTotalHp()},
                       {"alive", v->alive}};
        if (v->skin) {
            s["vantor"]["skin"] = v->skin->WornSkin();
            // The walking speed the skin gave, not the current motion: it stays the same while the
            // Vantor stands still.
            s["vantor"]["speed"] = v->WornStats().speed;
        }
    }
    json enemies = json::array();
    // Not filtered by the alive flag; each entry carries it instead, so a script can tell the dead
    // guards from the living.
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
