/*
 * Builds a small game world in code, so that guard, hostage and vision tests can run it frame by
 * frame without a stage file. SetUp makes the asset database current and creates the event hub; a
 * test then calls BuildLevel, spawns its characters and advances time with the Step helpers.
 * Characters come after the level because SpawnGuard looks up a point on the nav mesh that
 * BuildLevel leaves behind. The helpers share the world, the vantor and vantorHits pointers and
 * the global log, which many tests read as their record of what happened.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "game/characters/HitComponent.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/characters/HostageContainer.h"
#include "game/enemies/HostageController.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"

namespace enemytest {

using engine::Node;
using engine::Vec3;

// One frame of simulated time. At 60 frames a second, Step(30) is half a second and
// StepSeconds(1.0f) is 60 frames.
constexpr float kDt = 1.0f / 60.0f;

// Counts the bullet hits on its node.
class RecordingHit : public Vantor::HitComponent {
public:
    int hits = 0;
    float lastDamage = 0;
    void Hit(float damage) override {
        ++hits;
        lastDamage = damage;
    }
};

// Centre and full extents, not half extents: a centre z of 3.5 with a size z of 1 puts the near
// face at z 3.
struct WallBox {
    Vec3 center;
    Vec3 size;
};

// A level built in code: a 30 x 30 floor, the walls a test asks for, an "Enemies" node; the
// event hub; and a stand-in Vantor (tag "Player", a trigger collider, a hostage list and a
// hit recorder) without movement, so tests put it where they want.
class EnemyFixture : public ::testing::Test {
protected:
    engine::World world;
    std::unique_ptr<engine::AssetDatabase> assets;
    // Not owned: the scene holds the level once BuildLevel has handed it over, so this pointer is
    // good only until TearDown destroys the roots.
    Node* level = nullptr;
    Vantor::VantorController* vantor = nullptr;
    RecordingHit* vantorHits = nullptr;

    // The database becomes current before a test can instantiate a template from it. The fixed
    // seed makes random choices repeat from run to run, and the log is emptied because tests
    // compare exact counts of its lines.
    void SetUp() override {
        assets = std::make_unique<engine::AssetDatabase>(VANTOR_SOURCE_DIR "/assets");
        engine::AssetDatabase::SetCurrent(assets.get());
        Vantor::RegisterAllComponents();
        engine::Random::Seed(7);
        engine::Log::Clear();
        world.ActiveScene().CreateRoot("Events")->AddComponent<Vantor::VantorEvents>();
    }

    // Destroys the nodes while the database is still current, and only then clears the global
    // pointer, which would otherwise outlive the database this fixture owns.
    void TearDown() override {
        for (auto* root : std::vector<Node*>(RootsOf(world.ActiveScene()))) world.DestroyImmediate(root);
        engine::AssetDatabase::SetCurrent(nullptr);
    }

    // Collects plain pointers into a separate list, so TearDown can destroy roots without walking
    // the scene's own list while it changes.
    static std::vector<Node*> RootsOf(engine::Scene& s) {
        std::vector<Node*> out;
        for (auto& r : s.Roots()) out.push_back(r.get());
        return out;
    }

    // Assembles the whole tree detached and adds it to the scene in one go, so the floor and walls
    // are in place when the level enters the scene; the nav mesh must exist right after that. The
    // assertion at the end leaves only this helper on failure, not the calling test.
    void BuildLevel(const std::vector<WallBox>& walls) {
        auto root = std::make_unique<Node>("Level");
        root->AddComponent<Vantor::Level>();
        Node* floor = root->CreateChild("Floor");
        floor->tag = "Floor";
        // Half of the 0.1 thickness lies below the centre and half above, so the walking surface
        // is at y 0. With a size of 30 the floor runs from -15 to 15 in x and z.
        floor->localPosition = {0, -0.05f, 0};
        auto* fc = floor->AddComponent<engine::Collider>();
        fc->size = {30, 0.1f, 30};
        fc->isStatic = true;
        Node* wallsNode = root->CreateChild("Walls");
        int i = 0;
        for (const WallBox& w : walls) {
            Node* n = wallsNode->CreateChild("Wall_" + std::to_string(i++));
            n->layer = engine::Layers::Wall;
            n->tag = "Wall";
            n->localPosition = w.center;
            auto* c = n->AddComponent<engine::Collider>();
            c->size = w.size;
            c->isStatic = true;
        }
        root->CreateChild("Enemies");
        level = world.ActiveScene().AddRoot(std::move(root));
        ASSERT_TRUE(engine::Navigation::Get().HasMesh());
    }

    // Sets the vantor and vantorHits pointers that HideVantor and many tests use, so it has to run
    // before them. A second call would point both at the new node.
    Vantor::VantorController* MakeVantor(Vec3 at) {
        Node* n = world.ActiveScene().CreateRoot("Vantor");
        n->tag = "Player";
        n->layer = engine::Layers::Character;
        n->localPosition = at;
        auto* c = n->AddComponent<engine::Collider>();
        c->shape = engine::Collider::Shape::Circle;
        c->radius = 0.45f;
        c->isTrigger = true;
        n->AddComponent<Vantor::HostageContainer>();
        vantorHits = n->AddComponent<RecordingHit>();
        vantor = n->AddComponent<Vantor::VantorController>();
        // Linked by hand, since this Vantor is put together in code rather than from a template.
        vantor->hostageContainer = n->GetComponent<Vantor::HostageContainer>();
        return vantor;
    }

    // Out of every ray: guards hear the Vantor but cannot see it.
    void HideVantor() { vantor->node().GetComponent<engine::Collider>()->SetEnabled(false); }

    // A settings record to tune per test, starting from the shipped guard.
    static std::shared_ptr<Vantor::EnemySettings> GuardSettings() {
        // Hands out a copy, so that a test can change a distance or an angle without touching the
        // loaded record.
        return std::make_shared<Vantor::EnemySettings>(*Vantor::LoadEnemySettings("Settings/Enemies/Guard"));
    }

    // The index ends up in the guard's name in the log, as in Enemy_0, so guards in one test need
    // different indexes for their lines to be told apart. The guard may not stand exactly at the
    // given place: it is moved to the nearest mesh point within 1 unit, at height 0. If there is
    // none, it stays where it was instantiated.
    Vantor::EnemyController* SpawnGuard(std::shared_ptr<const Vantor::EnemySettings> settings, Vec3 at, float yaw,
                                        int index = 0) {
        Node* n = engine::Instantiate("Templates/Enemy", at, yaw);
        auto* e = n->GetComponent<Vantor::EnemyController>();
        e->Init(std::move(settings), index);
        Vec3 onMesh;
        if (engine::Navigation::Get().NearestPoint(at, 1.0f, onMesh)) e->WarpAgent({onMesh.x, 0, onMesh.z});
        return e;
    }

    // The name shows up in the detector's log lines, so tests with several hostages give each its
    // own.
    Vantor::HostageController* SpawnHostage(Vec3 at, const std::string& name = "Hostage_0") {
        Node* n = engine::Instantiate("Templates/Hostage", at, 0.0f);
        n->name = name;
        auto* h = n->GetComponent<Vantor::HostageController>();
        h->movingComponent->WarpToPosition(at);
        return h;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Adding a half rounds to the nearest frame; a quotient that came out as 59.9999 would
    // otherwise be cut to 59.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    // Steps until the condition holds or the time runs out; answers whether it held.
    template <class F>
    bool StepUntil(F condition, float maxSeconds) {
        // The condition is tested before a frame is run, so one that already holds costs no time,
        // and once more after the last frame. The frame count is rounded down, unlike in
        // StepSeconds.
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt); ++i) {
            if (condition()) return true;
            world.Step(kDt);
        }
        return condition();
    }

    static std::string State(const Vantor::EnemyController* e) { return e->StateName(); }
    static int LogCount(const std::string& text) { return engine::Log::Count(text); }
    // Looks for the text anywhere inside an entry, so a test can leave out the parts of a line it
    // does not care about.
    static bool LogHas(const std::string& part) {
        for (auto& e : engine::Log::Entries())
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace enemytest
