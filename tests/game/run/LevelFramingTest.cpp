// What the camera shows of every shipped level: at the start every guard and hostage is in the
// view below the in-level bar (an overview when the level is taller than the screen), and while
// the camera follows, the bar never hides the ground in front of the Vantor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/HostageController.h"
#include "game/run/VantorGame.h"
#include "game/screens/UiFactory.h"
#include "game/stage/FollowCamera.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/ShippedLevels.h"

namespace {

using namespace flowtest;
using engine::Vec2;
using engine::Vec3;
using Vantor::VantorGame;

constexpr float kSightAhead = 7.0f;  // the guards' vision range: what the player must see coming

class LevelFramingTest : public ::testing::TestWithParam<int> {
protected:
    TempDir dir;
    std::unique_ptr<GameDriver> g;

    void StartLevel(int level) {
        WritePrefs(dir / "data", {{"consent_agree", 1}, {"Level", level}});
        g = std::make_unique<GameDriver>(RealAssets(), dir / "data");
        ASSERT_TRUE(g->RunUntil([&] { return VantorGame::Instance || g->CanPress("StartButton"); }, 3));
        if (!VantorGame::Instance) ASSERT_TRUE(g->Press("StartButton"));
        ASSERT_NE(VantorGame::Instance, nullptr);
    }
    static const engine::ScreenProjection& View() { return engine::Input::Get().projection; }
    // Inside the screen and below the bar.
    static bool Shown(Vec3 p) {
        Vec2 s = View().GroundToScreen(p);
        return s.x >= 0 && s.x <= View().screenSize.x && s.y >= Vantor::UiFactory::kHudBarPx &&
               s.y <= View().screenSize.y;
    }
};

TEST_P(LevelFramingTest, EveryoneIsSeenAtTheStartAndTheBarNeverHidesWhatIsAhead) {
    StartLevel(GetParam());
    g->Frame();
    VantorGame& game = *VantorGame::Instance;
    for (Vantor::EnemyController* e : game.Enemies())
        EXPECT_TRUE(Shown(e->node().Position())) << e->node().name << " at the start";
    for (Vantor::HostageController* h : g->World().FindComponents<Vantor::HostageController>())
        EXPECT_TRUE(Shown(h->node().Position())) << h->node().name << " at the start";

    auto* camera = g->World().FindComponent<Vantor::FollowCamera>();
    ASSERT_NE(camera, nullptr);
    Vec3 lo, hi;
    ASSERT_TRUE(camera->LevelBounds(lo, hi));
    ASSERT_TRUE(g->RunUntil([&] { return !camera->ShowingOverview(); }, camera->overviewSeconds + 0.1));
    // Up the level toward the farthest guard, as a player would go, checking every frame.
    Vec3 far = game.VantorCharacter()->node().Position();
    for (Vantor::EnemyController* e : game.Enemies())
        if (e->node().Position().z > far.z) far = e->node().Position();
    game.VantorCharacter()->MoveTo(far);
    for (int i = 0; i < 300 && game.VantorCharacter()->alive && !game.Enemies().empty(); ++i) {
        g->Frame();
        Vec3 v = game.VantorCharacter()->node().Position();
        EXPECT_TRUE(Shown(v)) << "the Vantor at frame " << i;
        Vec3 ahead{v.x, 0, std::min(v.z + kSightAhead, hi.z)};
        ASSERT_TRUE(Shown(ahead)) << "the ground " << kSightAhead << " units ahead, at frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelFramingTest, ::testing::Range(0, vantor::test::ShippedLevelCount()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
