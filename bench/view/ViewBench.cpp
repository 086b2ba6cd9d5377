// One frame of a busy level drawn by the game's view in the software renderer at 540x960:
// what a headless run with screenshots, or a phone without a GPU renderer, pays per frame.
// "of_60fps_frame" is the frame's share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/characters/CharacterController.h"
#include "game/enemies/Vision.h"
#include "game/compose/GameApp.h"
#include "game/view/GameView.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::Vec3;

// Level 4 (four shielded guards, two hostages) under way, with six more guards, a spark
// burst and the walk path on top.
class BusyLevel {
public:
    // Order matters here: the prefs must be on disk before the game starts, the level must run
    // before guards and sparks join its scene, and the walk is ordered last so that its path is
    // still there when drawing begins.
    BusyLevel() : dir(fs::temp_directory_path() / ("vantor_bench_view_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // GameApp is given the folder. Level counts from zero: 3 is level 4.
        std::ofstream(dir / "prefs.json") << R"({"consent_agree": 1, "Level": 3})";
        game = std::make_unique<Vantor::GameApp>(Vantor::GameConfig{fs::path(VANTOR_SOURCE_DIR) / "assets", dir});
        game->Start();
        Step(30);
        for (auto* b : world.FindComponents<engine::Button>())
            if (b->node().name == "StartButton") b->Tap();
        Step(30);
        AddGuards();
        AddSparks();
        auto& input = engine::Input::Get();
        engine::Vec2 target = input.projection.GroundToScreen({-6, 0, 4});
        // A tap needs a step between down and up. The 20 steps after it, a third of a second, get
        // the walk under way.
        input.QueueDown(target);
        Step(1);
        input.QueueUp(target);
        Step(20);
    }
    // The game goes first, while its world and folder still exist. The error code keeps a failed
    // delete from throwing out of a destructor.
    ~BusyLevel() {
        game.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }

private:
    void AddGuards() {
        engine::Scene& scene = world.ActiveScene();
        const Vec3 spots[] = {{-8, 0, -14}, {8, 0, -14}, {-8, 0, 8}, {8, 0, 8}, {0, 0, 14}, {0, 0, -4}};
        for (int i = 0; i < 6; ++i) {
            Node* g = scene.CreateRoot("ExtraGuard_" + std::to_string(i));
            g->SetPosition(spots[i]);
            // Yaws run 0, 60 up to 300 degrees, so the vision cones point all round the circle.
            g->SetYaw(i * 60.0f);
            g->layer = engine::Layers::Character;
            g->AddComponent<Vantor::CharacterController>();
            auto* body = g->AddComponent<engine::MeshRenderer>();
            body->shape = engine::MeshShape::Cylinder;
            body->size = {0.9f, 1.8f, 0.9f};
            body->color = {0.85f, 0.25f, 0.22f, 1};
            Node* eye = g->CreateChild("Vision");
            auto* v = eye->AddComponent<Vantor::Vision>();
            {
            auto sight = std::make_shared<Vantor::EnemySettings>();
            sight->VisionAngle = 45;
            sight->VisionRange = 7;
            v->settings = sight;
        }
            v->obstacle_mask = engine::Layers::Mask(engine::Layers::Wall);
            v->notDetectedMat = {{1, 0.96f, 0.78f, 0.16f}, {1, 0.96f, 0.78f, 0.35f}, 1};
            v->detectedMat = {{1, 0.18f, 0.12f, 0.42f}, {1, 0.35f, 0.25f, 0.95f}, 3};
            // Guards 1, 3 and 5 are alerted, which gives three cones in each state.
            if (i % 2) v->SetAlerted(true);
        }
    }
    void AddSparks() {
        Node* n = world.ActiveScene().CreateRoot("Sparks");
        auto* ps = n->AddComponent<engine::ParticleSystem>();
        ps->simulate = false;
        for (int i = 0; i < 200; ++i) {
            engine::Particle p;
            float a = i * 0.37f;
            // A spiral round (0, 1, -6): the radius grows from 1 at i = 0 to 3 at i = 100 and 4.98
            // at the last spark.
            p.position = {std::cos(a) * (1 + i * 0.02f), 1.0f, -6 + std::sin(a) * (1 + i * 0.02f)};
            p.size = 0.12f;
            p.lifetime = 100;
            p.color = {1, 0.7f, 0.3f, 1};
            ps->particles.push_back(p);
        }
    }

    // Declared before the game so that it is built earlier and destroyed later.
    engine::World world;
    fs::path dir;
    std::unique_ptr<Vantor::GameApp> game;
};

// The level is never stepped inside the loop, so every iteration draws the same moment and game
// logic stays out of the figure.
void BM_BusyLevelFrame(benchmark::State& state) {
    BusyLevel level;
    auto target = engine::RenderTarget::CreateHeadless();
    engine::Renderer renderer(*target, VANTOR_SOURCE_DIR "/assets");
    Vantor::GameView view(renderer);
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        view.Draw();
        renderer.EndFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Mean seconds per frame divided by 1/60 s: a 5 ms frame gives 0.005 * 60 = 0.3, and anything
    // above 1 cannot hold 60 fps.
    state.counters["of_60fps_frame"] = seconds / static_cast<double>(state.iterations()) * 60.0;
    // Runs after the loop, so writing the picture is not timed; with the variable unset nothing is
    // saved.
    if (const char* file = std::getenv("VANTOR_BENCH_SHOT")) renderer.SavePng(file);
}

BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
