// The level run on small levels built in code: what Play places by the level rules, where it
// puts guards, hostages and the key, and how the result is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SceneLighting.h"
#include "game/characters/KeyController.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/HostageController.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "game/model/Platform.h"
#include "game/model/Player.h"
#include "game/model/Utils.h"
#include "game/model/VantorEvents.h"
#include "game/characters/HitComponent.h"
#include "game/run/VantorGame.h"
#include "game/model/settings/GameSettings.h"
#include "game/services/AnTracker.h"
#include "tests/support/GameTestSupport.h"

namespace {

using namespace flowtest;
using engine::Collider;
using engine::Log;
using engine::Node;
using engine::Vec3;
using Vantor::EnemyController;
using Vantor::HostageController;
using Vantor::VantorGame;

// The fixed length of one world step; Seconds turns a time into a number of these.
constexpr float kDt = 1.0f / 60.0f;

// Zero in hostagesEach or keyEach turns that feature off, so a test that passes no rules gets
// levels with guards only. keyMin is the lowest level index that may have a key.
struct Rules {
    int hostagesEach = 0;
    int keyEach = 0;
    int keyMin = 0;
};

// The shipped settings with the level rules replaced and `count` levels of plain guards.
fs::path TunedAssets(const fs::path& to, Rules rules, int count) {
    // The patch below rewrites the settings file, so it works on a copy and leaves the shipped
    // assets as they are.
    CopyAssets(to);
    PatchJson(to / "Settings/GameSettings.json", [&](Json& j) {
        Json& levels = j["Levels"];
        levels["HostagesEachLevels"] = rules.hostagesEach;
        levels["KeyEachLevels"] = rules.keyEach;
        levels["KeyMinLevel"] = rules.keyMin;
        // Copied by value before the array is emptied on the next line; the copy is then repeated
        // for each level wanted.
        Json one = levels["Levels"][0];
        levels["Levels"] = Json::array();
        for (int i = 0; i < count; ++i) levels["Levels"].push_back(one);
    });
    return to;
}

struct Spawn {
    Vec3 at;
    std::string settings;  // an EnemySpawnPoint with these settings when not empty
};

// A 24 x 40 floor (top at y = 0) around the origin, as the shipped levels have, with one wall
// block at (5, 5).
struct LevelShape {
    // The defaults give a playable level: one guard on the floor at z = 2. Clearing withEnemies
    // leaves out the whole "Enemies" node, and clearing withFloor leaves nothing to build a mesh
    // from. The extra function runs last, when the rest of the tree is there.
    std::vector<Spawn> guards{{{0, 0, 2}, ""}};
    std::vector<Vec3> hostages;
    bool withEnemies = true;
    bool withFloor = true;
    std::function<void(Node&)> extra;
};

// The position is the centre of the box. The floor, 0.1 thick and centred at y = -0.05, therefore
// has its top at -0.05 + 0.05 = 0.
Node* Box(Node& parent, const std::string& name, Vec3 at, Vec3 size, int layer, const std::string& tag = "") {
    Node* n = parent.CreateChild(name);
    n->localPosition = at;
    n->layer = layer;
    n->tag = tag;
    auto* c = n->AddComponent<Collider>();
    c->size = size;
    c->isStatic = true;
    return n;
}

// Returns a tree that is not yet in a scene; the scene builder in Start hands it over with
// AddRoot. The node names matter, since the level is searched by them: without "Enemies" the game
// logs an error. The wall block spans 4 to 6 in x and z and stands on the floor.
std::unique_ptr<Node> MakeLevel(const LevelShape& shape) {
    auto root = std::make_unique<Node>("Level_T");
    root->AddComponent<Vantor::Level>();
    if (shape.withFloor) Box(*root, "Floor", {0, -0.05f, 0}, {24, 0.1f, 40}, 0, "Floor");
    Node* walls = root->CreateChild("Walls");
    walls->CreateChild("Around");
    Box(*walls->CreateChild("Inner"), "Cube_1", {5, 1, 5}, {2, 2, 2}, engine::Layers::Wall);
    if (shape.withEnemies) {
        Node* enemies = root->CreateChild("Enemies");
        for (size_t i = 0; i < shape.guards.size(); ++i) {
            Node* s = enemies->CreateChild("Spawn_" + std::to_string(i));
            s->localPosition = shape.guards[i].at;
            // A spawn point without the component gets the level's own guard settings, so an empty
            // string must not add one.
            if (!shape.guards[i].settings.empty())
                s->AddComponent<Vantor::EnemySpawnPoint>()->enemySettings = Vantor::LoadEnemySettings(shape.guards[i].settings);
        }
    }
    // The "Hostage" node is left out altogether when the shape has no spots.
    if (!shape.hostages.empty()) {
        Node* spots = root->CreateChild("Hostage");
        for (size_t i = 0; i < shape.hostages.size(); ++i)
            spots->CreateChild("Spot_" + std::to_string(i))->localPosition = shape.hostages[i];
    }
    if (shape.extra) shape.extra(*root);
    return root;
}

// The persistent services and a level scene with a VantorGame, without the screens.
class LevelRunTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::AssetDatabase> assets;
    std::unique_ptr<engine::PrefStore> prefs;
    Vantor::Player* player = nullptr;
    Vantor::VantorEvents* hub = nullptr;
    VantorGame* game = nullptr;
    Node* levelRoot = nullptr;

    // The order matters. The tuned assets are made current before the settings are reset, so that
    // the next read of the settings finds the patched rules. The log is cleared so that CountLog
    // sees this run alone, and the seed is fixed so that random draws repeat. The preferences,
    // hub, tracker and player exist before the level scene that uses them. The default of 17
    // levels gives each index from 0 to 16 its own entry.
    void Start(const LevelShape& shape, Rules rules = {}, int levelCount = 17) {
        fs::path tuned = TunedAssets(dir / "assets", rules, levelCount);
        Log::Clear();
        engine::Random::Seed(7);
        world = std::make_unique<engine::World>();
        assets = std::make_unique<engine::AssetDatabase>(tuned);
        engine::AssetDatabase::SetCurrent(assets.get());
        Vantor::GameSettings::Reset();
        prefs = std::make_unique<engine::PrefStore>(dir / "data/prefs.json");
        Vantor::Platform::prefs = prefs.get();
        Vantor::RegisterAllComponents();
        auto& keep = world->PersistentScene();
        hub = keep.CreateRoot("VantorEvents")->AddComponent<Vantor::VantorEvents>();
        keep.CreateRoot("AnTracker")->AddComponent<Vantor::AnTracker>();
        player = keep.CreateRoot("Player")->AddComponent<Vantor::Player>();
        // The builder stays registered after Start returns, so it keeps its own copy of shape;
        // callers may pass a temporary, as Start(LevelShape{}, ...) does. It also sets levelRoot
        // and game, which are null until it has run.
        world->RegisterScene("Test", [&, shape](engine::Scene& s) {
            levelRoot = s.AddRoot(MakeLevel(shape));
            game = s.CreateRoot("VantorGame")->AddComponent<VantorGame>();
        });
        world->LoadScene("Test");
        world->Step(kDt);
    }

    // The world goes first, while the preferences and assets its components may use are still
    // there. The globals are then cleared because they point to objects owned by this fixture,
    // which would leave the next test with dangling pointers.
    void TearDown() override {
        world.reset();
        Vantor::Platform::prefs = nullptr;
        engine::AssetDatabase::SetCurrent(nullptr);
        Vantor::GameSettings::Reset();
    }

    // Sets the level directly, without menu or reload. Repeated calls play in the same scene,
    // where hostages and keys of earlier calls remain.
    void Play(int level) {
        player->Level = level;
        game->Play();
    }
    void Seconds(double s) {
        // Rounded, because kDt as a float is slightly more than 1/60: 3 / kDt comes out just under
        // 180, and plain truncation would run 179 steps.
        for (int i = 0; i < static_cast<int>(std::lround(s / kDt)); ++i) world->Step(kDt);
    }
    std::vector<HostageController*> Hostages() const { return world->FindComponents<HostageController>(true); }
    std::vector<Node*> Keys() const {
        std::vector<Node*> out;
        for (auto* k : world->FindComponents<Vantor::KeyController>(true)) out.push_back(&k->node());
        return out;
    }
};

// ---- what a level gets, by its index ----

struct RuleCase {
    const char* name;
    Rules rules;
    std::vector<int> hostageLevels;
    std::vector<int> keyLevels;
};
// Without this, gtest would print the parameter of a failed case as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// LevelRunTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class LevelRulesTest : public LevelRunTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(LevelRulesTest, HostagesAndKeyFollowTheModuloRules) {
    const RuleCase& c = GetParam();
    LevelShape shape;
    shape.hostages = {{-4, 0, -4}, {4, 0, -4}};
    Start(shape, c.rules);
    std::vector<int> hostageLevels, keyLevels;
    for (int level = 0; level <= 16; ++level) {
        // Earlier rounds leave their hostages and keys in the scene, so what this level added
        // shows only as growth over these counts.
        size_t hostagesBefore = Hostages().size(), keysBefore = Keys().size();
        Play(level);
        const auto& r = game->levelResult;
        EXPECT_EQ(r.Level, level);
        if (r.TotalHostages > 0) {
            hostageLevels.push_back(level);
            EXPECT_EQ(r.TotalHostages, 2);
            EXPECT_EQ(Hostages().size(), hostagesBefore + 2);
        } else {
            EXPECT_EQ(Hostages().size(), hostagesBefore) << "level " << level;
        }
        // Ties the count to the scene: a key node appears exactly when the result says there is
        // one key.
        if (Keys().size() > keysBefore) {
            keyLevels.push_back(level);
            EXPECT_EQ(r.TotalKeys, 1);
        } else {
            EXPECT_EQ(r.TotalKeys, 0);
        }
    }
    EXPECT_EQ(hostageLevels, c.hostageLevels);
    EXPECT_EQ(keyLevels, c.keyLevels);
}

// Both ends are included: Range(3, 16) holds 14 values.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// The rule counts levels from 1 while the lists hold indexes from 0, so a level qualifies when
// (index + 1) is a multiple of the setting. Every 3rd gives 2, 5, 8, 11, 14. A key every 4th gives
// 3, 7, 11, 15, and the minimum of 5 removes the 3. The minimum is compared with the index and is
// itself allowed: with 3, 2 in the shipped case, level 2 has a key.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelRulesTest,
    ::testing::Values(RuleCase{"Every3rdHostagesEvery4thKeyFrom5", {3, 4, 5}, {2, 5, 8, 11, 14}, {7, 11, 15}},
                      RuleCase{"ZeroMeansNever", {0, 0, 0}, {}, {}},
                      RuleCase{"OneMeansEveryLevelKeyFromItsMinimum", {1, 1, 3}, Range(0, 16), Range(3, 16)},
                      RuleCase{"Shipped", {2, 3, 2}, {1, 3, 5, 7, 9, 11, 13, 15}, {2, 5, 8, 11, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- guards ----

TEST_F(LevelRunTest, GuardsAreMadePerSpawnPointInOrderAndMovedOntoTheMeshWithinOne) {
    // The floor ends at x = 12. The guard at 11.9 is within 1 of the mesh and gets pulled in,
    // while the one at 15 is 3 past the edge and has nothing to snap to.
    LevelShape shape;
    shape.guards = {{{0, 0, 2}, ""},
                    {{11.9f, 0, 0}, ""},                          // just past the walkable edge
                    {{15, 0, 0}, ""},                             // off the floor: no mesh within 1
                    {{-3, 0.7f, -3}, ""},                         // above the floor
                    {{3, 0, -3}, "Settings/Enemies/ShieldGuard"}};  // its own settings
    Start(shape);
    Play(0);
    ASSERT_EQ(game->enemies.size(), 5u);
    EXPECT_EQ(game->levelResult.TotalEnemies, 5);
    EXPECT_EQ(game->levelResult.KilledEnemies, 0);
    for (int i = 0; i < 5; ++i) {
        EnemyController* e = game->enemies[i];
        EXPECT_EQ(e->node().name, "Enemy_" + std::to_string(i));
        EXPECT_EQ(e->Index(), i);
    }
    auto pos = [&](int i) { return game->enemies[i]->node().Position(); };
    auto agent = [&](int i) { return game->enemies[i]->node().GetComponent<engine::NavMeshAgent>(); };

    EXPECT_NEAR(Vantor::Utils::GetDistance2D(pos(0), {0, 0, 2}), 0.0f, 0.05f);
    EXPECT_LT(pos(1).x, 11.9f) << "pulled in to the walkable edge";
    EXPECT_LT(Vantor::Utils::GetDistance2D(pos(1), {11.9f, 0, 0}), 1.0f);
    EXPECT_TRUE(engine::Navigation::Get().IsOnMesh(pos(1)));
    // Compared exactly, because a guard with no mesh nearby must not be moved at all.
    EXPECT_EQ(pos(2).x, 15.0f) << "left where its spawn point is";
    EXPECT_EQ(pos(2).z, 0.0f);
    EXPECT_FALSE(agent(2) && agent(2)->IsOnNavMesh());
    EXPECT_FLOAT_EQ(pos(3).y, 0.0f) << "placed at height 0";
    EXPECT_NEAR(Vantor::Utils::GetDistance2D(pos(3), {-3, 0, -3}), 0.0f, 0.05f);

    // The first four include the stranded guard: failing to reach the mesh does not change which
    // settings it gets.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game->enemies[i]->settings->Name, "Settings/Enemies/Guard");
    EXPECT_EQ(game->enemies[4]->settings->Name, "Settings/Enemies/ShieldGuard");
    EXPECT_TRUE(game->enemies[4]->settings->HasFrontShield);
}

TEST_F(LevelRunTest, ALevelWithoutEnemiesLogsAnErrorAndNeverEnds) {
    LevelShape shape;
    shape.withEnemies = false;
    Start(shape);
    Play(0);
    EXPECT_TRUE(HasLogContaining(engine::Severity::Error, "Level 0 has no \"Enemies\""));
    EXPECT_EQ(game->levelResult.TotalEnemies, 0);
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted 0"), 1);
    ASSERT_NE(game->vantor, nullptr);
    // Without guards there is no last kill to win the level. The three seconds would also show a
    // win that came on a later step rather than inside Play.
    Seconds(3);
    EXPECT_EQ(CountLog("Analytics: TrackLevelComplete 0"), 0);
}

// ---- hostages ----

TEST_F(LevelRunTest, HostageSpotOffTheMeshIsCountedButNotPlacedOrWatched) {
    LevelShape shape;
    // The first spot is on the floor; the second is at x = 16, 4 past its edge, so no mesh is in
    // reach.
    shape.hostages = {{2, 0, -6}, {16, 0, 15}};
    Start(shape, {1, 0, 0});
    Play(0);
    EXPECT_EQ(game->levelResult.TotalHostages, 2);
    auto hostages = Hostages();
    // The stranded hostage still has a node at its spot; it is missing only from the counting of
    // deaths.
    ASSERT_EQ(hostages.size(), 2u);
    HostageController* placed = hostages[0];
    HostageController* stranded = hostages[1];
    EXPECT_EQ(placed->node().name, "Hostage_0");
    EXPECT_NEAR(Vantor::Utils::GetDistance2D(placed->node().Position(), {2, 0, -6}), 0.0f, 0.05f);
    EXPECT_EQ(stranded->node().Position().x, 16.0f);
    EXPECT_EQ(stranded->node().Position().z, 15.0f);

    stranded->Die();
    EXPECT_EQ(game->levelResult.KilledHostages, 0) << "not watched";
    // The event is raised by hand in place of the Vantor reaching the hostage.
    game->vantor->HostageSaved.Invoke(placed);
    EXPECT_EQ(game->levelResult.SavedHostages, 1);
    placed->Die();
    EXPECT_EQ(game->levelResult.KilledHostages, 1);
    EXPECT_EQ(game->levelResult.SavedHostages, 0) << "a death takes back a saved hostage";
}

TEST_F(LevelRunTest, AWaitingHostageKilledDoesNotTakeBackASavedOne) {
    LevelShape shape;
    shape.hostages = {{2, 0, -6}, {-2, 0, -6}};
    Start(shape, {1, 0, 0});
    Play(0);
    auto hostages = Hostages();
    ASSERT_EQ(hostages.size(), 2u);
    // Only the first hostage is saved and the other one dies, so the saved count must stay at 1.
    // It depends on who died, not just on the number of deaths.
    game->vantor->HostageSaved.Invoke(hostages[0]);
    hostages[1]->Die();  // still waiting where it was placed
    EXPECT_EQ(game->levelResult.KilledHostages, 1);
    EXPECT_EQ(game->levelResult.SavedHostages, 1);
}

// ---- the key ----

TEST_F(LevelRunTest, KeyLandsOnARandomGridAlignedMeshPoint) {
    // A key every level from index 0, so each Play(0) below has to make one.
    Start(LevelShape{}, {0, 1, 0});
    std::set<std::pair<float, float>> spots;
    for (int attempt = 0; attempt < 6; ++attempt) {
        Play(0);
        ASSERT_EQ(game->levelResult.TotalKeys, 1);
        // Keys of earlier attempts stay in the scene, so the newest is taken from the end of the
        // list.
        Vec3 p = Keys().back()->Position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(p.z, std::round(p.z));
        Vec3 onMesh;
        EXPECT_TRUE(Vantor::Utils::NearestPointOnNavMesh(p, 1.0f, onMesh)) << p.x << ", " << p.z;
        spots.insert({p.x, p.z});
    }
    // Two different places in six draws are enough. The seed set in Start makes the draws the same
    // on each run, so this cannot fail by chance.
    EXPECT_GT(spots.size(), 1u) << "drawn at random";
}

TEST_F(LevelRunTest, WithoutAMeshTheKeyStaysAtItsTemplatePlaceAndIsNotCounted) {
    LevelShape shape;
    shape.withFloor = false;
    Start(shape, {0, 1, 0});
    // The error comes from loading the level, before Play is called.
    EXPECT_TRUE(HasLogContaining(engine::Severity::Error, "navigation mesh could not be built"));
    Play(0);
    // The rules do grant a key here, and its node is made, but without a place on the mesh it does
    // not count toward the total.
    EXPECT_EQ(game->levelResult.TotalKeys, 0);
    ASSERT_EQ(Keys().size(), 1u);
    EXPECT_EQ(Keys()[0]->Position().x, 0.0f);
    EXPECT_EQ(Keys()[0]->Position().z, 0.0f);
    EXPECT_EQ(game->enemies[0]->node().Position().z, 2.0f) << "guards stay on their spawn points";
}

// ---- counting ----

TEST_F(LevelRunTest, ResultCountsKillsDetectionAndKeysAsTheyHappen) {
    LevelShape shape;
    shape.guards = {{{0, 0, 2}, ""}, {{-4, 0, 4}, ""}, {{4, 0, -4}, ""}};
    Start(shape);
    Play(0);
    // A copy for steady indexes: game->enemies shrinks with each death, while all[0] to all[2]
    // keep their meaning. The result below is a reference, so it shows the live counts.
    auto all = game->enemies;
    const auto& r = game->levelResult;

    all[1]->Die();
    EXPECT_EQ(r.KilledEnemies, 1);
    EXPECT_EQ(game->enemies, (std::vector<EnemyController*>{all[0], all[2]}));
    all[2]->VantorDetected.Invoke();
    EXPECT_TRUE(r.Spotted);
    game->vantor->KeyCollected.Invoke();
    EXPECT_EQ(r.CollectedKeys, 1);
    game->vantor->Died.Invoke(game->vantor);  // the Vantor's death is not a kill
    EXPECT_EQ(r.KilledEnemies, 1);

    all[0]->Die();
    EXPECT_EQ(r.KilledEnemies, 2);
    // One guard is still alive, so two kills of three must not complete the level.
    EXPECT_EQ(CountLog("Analytics: TrackLevelComplete 0"), 0);
    all[2]->Die();
    EXPECT_EQ(r.KilledEnemies, 3);
    EXPECT_TRUE(game->enemies.empty());
    EXPECT_EQ(CountLog("Analytics: TrackLevelComplete 0"), 1);
    // Only the pending call is checked, since this fixture has no screens to open.
    EXPECT_TRUE(game->IsInvoking("ShowWinScreen"));
}

TEST_F(LevelRunTest, VantorDeathReportsFailureAndKeepsTheGuards) {
    LevelShape shape;
    shape.guards = {{{0, 0, 2}, ""}, {{-4, 0, 4}, ""}};
    Start(shape);
    Play(0);
    game->vantor->Die();
    EXPECT_EQ(CountLog("Analytics: TrackLevelFailed 0"), 1);
    EXPECT_EQ(game->enemies.size(), 2u);
    for (auto* e : game->enemies) EXPECT_TRUE(e->IsAlive());
    // The revive offer is still waiting for its delay here; the death has only scheduled it.
    EXPECT_TRUE(game->IsInvoking("Restart"));
    EXPECT_EQ(game->levelResult.KilledEnemies, 0);
}

TEST_F(LevelRunTest, TwoLethalHitsInOneStepFailTheLevelOnce) {
    LevelShape shape;
    shape.guards = {{{0, 0, 2}, ""}};
    Start(shape);
    Play(0);
    auto* hit = game->vantor->node().GetComponent<Vantor::HitComponent>();
    ASSERT_NE(hit, nullptr);
    int deaths = 0;
    // Deaths and failure reports are counted apart: one shows that the Vantor dies once, the other
    // that the game reacts once.
    game->vantor->Died.Subscribe(this, "count", [&](Vantor::CharacterController*) { ++deaths; });
    // No step runs between these calls. The first hit kills, and the second hit and the direct Die
    // must find the Vantor already dead and do nothing more.
    hit->Hit(1000.0f);
    hit->Hit(1000.0f);
    game->vantor->Die();  // and a contact in the same step
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(CountLog("Analytics: TrackLevelFailed 0"), 1);
}

// ---- the level scene itself ----

TEST_F(LevelRunTest, LevelMakesEveryColliderSolidSetsTheLightAndBuildsItsMesh) {
    LevelShape shape;
    // The two triggers show that loading the level turns them solid, even on the inactive node.
    // The second floor box spans x from 12 to 20 and so continues the main floor past its edge.
    shape.extra = [](Node& root) {
        Node* decor = Box(root, "Decor", {-5, 1, 5}, {2, 2, 2}, 0);  // neither wall nor floor
        decor->GetComponent<Collider>()->isTrigger = true;
        Node* hidden = Box(root, "Hidden", {-5, 1, -5}, {1, 1, 1}, 0);
        hidden->GetComponent<Collider>()->isTrigger = true;
        hidden->SetActive(false);
        Box(root, "FloorEast", {16, -0.05f, 0}, {8, 0.1f, 4}, 0, "Floor");
    };
    Start(shape);
    std::vector<Collider*> colliders;
    // The second argument includes inactive nodes. The five are Floor, Cube_1, Decor, Hidden and
    // FloorEast.
    levelRoot->GetComponentsInChildren(colliders, true);
    ASSERT_EQ(colliders.size(), 5u);
    for (Collider* c : colliders) EXPECT_FALSE(c->IsTrigger()) << c->node().name;

    const auto& light = Vantor::GameSettings::Instance()->Visual.AmbientLightColor;
    EXPECT_EQ(engine::World::Current().Get<engine::SceneLighting>().ambientLight.r, light.r);
    EXPECT_EQ(engine::World::Current().Get<engine::SceneLighting>().ambientLight.b, light.b);

    auto& nav = engine::Navigation::Get();
    // The four points are open floor, the middle of the wall block, the middle of the decor box,
    // and x = 17, which only the second floor box covers.
    EXPECT_TRUE(nav.IsOnMesh({0, 0, 0}));
    EXPECT_FALSE(nav.IsOnMesh({5, 0, 5})) << "a wall block cuts the mesh";
    EXPECT_TRUE(nav.IsOnMesh({-5, 0, 5})) << "a box that is not on the Wall layer does not";
    EXPECT_TRUE(nav.IsOnMesh({17, 0, 0})) << "every box tagged Floor is walkable";

    // Takes effect at once, so the mesh must be gone without another step. levelRoot must not be
    // used after this.
    world->DestroyImmediate(levelRoot);
    EXPECT_FALSE(nav.HasMesh()) << "the mesh goes with its level";
}

}  // namespace
