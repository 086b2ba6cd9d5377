/*
 * Each test gets a fresh world: SetUp loads an empty scene and creates the game, events and
 * camera, and the test then calls BuildLevel before it spawns anyone, because walking needs the
 * navigation mesh. The spawn helpers instantiate templates and hand the characters to the game
 * through Adopt, so kills and the list of enemies run through the game's own code. Touches are
 * only queued, with ground points turned into screen points by the camera, and time passes only
 * when Step or one of the helpers built on it runs world frames. The current asset database and
 * the game instance are global, so TearDown clears both.
 */
#pragma once
// A small level built in code, with the Vantor from its real template, guards from the real
// guard template (tuned to stand still and see nothing), a fixed camera and the event hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "game/characters/ManualMoving.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/FollowCamera.h"
#include "game/stage/Level.h"
#include "game/model/VantorEvents.h"
#include "game/run/VantorGame.h"
#include "game/model/settings/GameSettings.h"

namespace characters_test {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

// One frame at 60 Hz. Every stepping helper uses it, so a frame count divided by 60 gives the
// simulated seconds.
constexpr float kDt = 1.0f / 60.0f;

// The size is the full extent, not the half: a block centred at x = 1.7 and 1 wide starts at x =
// 1.2.
struct WallBox {
    Vec3 center;
    Vec3 size;
};

// Height is left out on purpose. The tolerance holds for x and z separately, so the distance on
// the ground may be slightly larger than it.
inline void ExpectNear2D(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CharacterWorld : public ::testing::Test {
protected:
    engine::World world;
    engine::AssetDatabase assets{VANTOR_SOURCE_DIR "/assets"};
    // These four pointers own nothing. The scenes hold the nodes and the nodes hold their
    // components, so a pointer is good only while its node lives.
    Vantor::VantorGame* game = nullptr;
    Vantor::VantorEvents* events = nullptr;
    Vantor::FollowCamera* camera = nullptr;
    Node* level = nullptr;

    void SetUp() override {
        engine::AssetDatabase::SetCurrent(&assets);
        Vantor::GameSettings::Reset();
        Vantor::RegisterAllComponents();
        engine::Log::Clear();
        // The builder adds nothing, as the roots are created by hand below. The load has to be
        // completed before Scene() is used, since that dereferences the lookup without a check.
        world.RegisterScene("TestLevel", [](engine::Scene&) {});
        world.LoadScene("TestLevel");
        world.CompleteSceneLoads();
        // The event hub goes into the persistent scene, while the camera and the game go into the
        // level scene.
        events = world.PersistentScene().CreateRoot("VantorEvents")->AddComponent<Vantor::VantorEvents>();
        camera = Scene().CreateRoot("Camera")->AddComponent<Vantor::FollowCamera>();
        game = Scene().CreateRoot("VantorGame")->AddComponent<Vantor::VantorGame>();
        Vantor::VantorGame::Instance = game;
    }

    // Runs before the members are destroyed, so the globals are reset while the objects they point
    // to still exist.
    void TearDown() override {
        Vantor::VantorGame::Instance = nullptr;
        engine::AssetDatabase::SetCurrent(nullptr);
    }

    engine::Scene& Scene() { return *world.GetScene("TestLevel"); }

    // A 30 x 30 floor around the origin with the given wall blocks; builds the navigation mesh.
    void BuildLevel(const std::vector<WallBox>& walls = {}) {
        // The tree is put together detached and handed over whole, so floor and walls are all in
        // place when the level enters the scene.
        auto root = std::make_unique<Node>("Level");
        root->AddComponent<Vantor::Level>();
        Node* floor = root->CreateChild("Floor");
        floor->tag = "Floor";
        // Half the thickness of 0.1 below zero puts the walking surface at y = 0, the height at
        // which the tests spawn characters.
        floor->localPosition = {0, -0.05f, 0};
        AddBox(*floor, {30, 0.1f, 30});
        Node* wallRoot = root->CreateChild("Walls");
        for (size_t i = 0; i < walls.size(); ++i) {
            Node* w = wallRoot->CreateChild("Wall_" + std::to_string(i));
            w->layer = engine::Layers::Wall;
            w->tag = "Wall";
            w->localPosition = walls[i].center;
            AddBox(*w, walls[i].size);
        }
        root->CreateChild("Enemies");
        level = Scene().AddRoot(std::move(root));
        // The mesh must be there as soon as AddRoot returns, with no frame in between. A failed
        // ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine::Navigation::Get().HasMesh());
    }

    static void AddBox(Node& n, Vec3 size) {
        auto* c = n.AddComponent<engine::Collider>();
        c->shape = engine::Collider::Shape::Box;
        c->size = size;
        c->isStatic = true;
    }

    // Needs BuildLevel first. The Vantor always starts with yaw 0; a test that wants another
    // facing sets it afterwards.
    Vantor::VantorController* SpawnVantor(Vec3 at) {
        Node* n = engine::Instantiate(Vantor::GameSettings::Instance()->VantorTemplate, at, 0.0f);
        n->name = "Vantor";
        auto* vantor = n->GetComponent<Vantor::VantorController>();
        game->Adopt(*vantor);
        return vantor;
    }

    Vantor::ManualMoving& Moving(Vantor::VantorController* v) {
        // The cast gives null for any other kind of moving component, so this is only for a Vantor
        // whose template uses ManualMoving.
        return *dynamic_cast<Vantor::ManualMoving*>(v->movingComponent);
    }

    // A guard that neither walks nor sees nor hears, listed in the level run like a placed one.
    Vantor::EnemyController* SpawnGuard(Vec3 at, float yaw, bool frontShield = false) {
        auto base = Vantor::LoadEnemySettings(frontShield ? "Settings/Enemies/ShieldGuard" : "Settings/Enemies/Guard");
        // A copy is tuned, so the settings object returned by the loader keeps its values.
        auto tuned = std::make_shared<Vantor::EnemySettings>(*base);
        tuned->DefaultSpeed = tuned->FollowingSpeed = 0.0f;
        tuned->VisionRange = tuned->WeaponDistance = tuned->ListenDistance = 0.0f;
        tuned->HasFrontShield = frontShield;
        Node* n = engine::Instantiate(Vantor::GameSettings::Instance()->EnemyTemplate, at, yaw);
        auto* enemy = n->GetComponent<Vantor::EnemyController>();
        // The index is the number of guards already listed, so Init has to come before Adopt: the
        // first guard gets 0, the second 1.
        enemy->Init(tuned, static_cast<int>(game->Enemies().size()));
        // Links the guard's death to the game, which the tests on remaining guards and on the last
        // kill depend on.
        enemy->Died.Subscribe(game, &Vantor::VantorGame::HandleCharacterKilled);
        game->Adopt(*enemy);
        return enemy;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Adding a half rounds to the nearest frame: 2 s gives about 120.5, cut to 120. Without it a
    // quotient just under 120 would lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Steps until the Vantor has stopped walking (or the time runs out).
    void WalkUntilIdle(Vantor::VantorController* v, float maxSeconds = 15.0f) {
        // Each pass steps before it looks, so a walk ordered just before the call gets a frame to
        // start. Running out of time records a failure but does not end the test.
        int frames = static_cast<int>(maxSeconds / kDt);
        for (int i = 0; i < frames; ++i) {
            Step();
            if (Moving(v).PathIndex() == -1 && !v->movingComponent->IsMoving()) return;
        }
        ADD_FAILURE() << "the Vantor kept walking for " << maxSeconds << " s";
    }

    Vec2 ScreenOf(Vec3 ground) const { return camera->Projection().GroundToScreen(ground); }
    void Down(Vec3 ground) { engine::Input::Get().QueueDown(ScreenOf(ground)); }
    void DownAt(Vec2 screen) { engine::Input::Get().QueueDown(screen); }
    void MoveAt(Vec2 screen) { engine::Input::Get().QueueMove(screen); }
    // Lifts the finger where the input last saw it, so a drag ends at its latest processed
    // position.
    void Up() { engine::Input::Get().QueueUp(engine::Input::Get().Primary().position); }
    // Press and release fall into separate frames, so a tap costs two frames of simulated time.
    void Tap(Vec3 ground) {
        Down(ground);
        Step();
        Up();
        Step();
    }
};

}  // namespace characters_test
