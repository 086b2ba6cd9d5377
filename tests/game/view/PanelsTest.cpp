// The panels that open over a running level, drawn by the view from the real game scene.
// With VANTOR_VIEW_SHOTS=DIR set, the frames are also saved there for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "game/compose/GameApp.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/run/VantorGame.h"
#include "game/screens/ChestController.h"
#include "game/screens/PrizeSlotController.h"
#include "game/screens/VantorUi.h"
#include "game/screens/WinScreen.h"
#include "engine/ui/Label.h"
#include "game/screens/UiFactory.h"
#include "game/view/GameView.h"
#include "tests/support/ScriptedAds.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Brightness as the eye weighs it. The weights add up to 1, so black gives 0 and white gives 1.
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Runs the real game in a world and draws it without a window. The view uses the renderer and the
// renderer uses the target, so they are built in that order and taken down in reverse.
class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("vantor_panels_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the game starts. With consent already given the game goes straight to the level;
        // without this file it stops at the consent screen, as ConsentControlsTest relies on.
        std::ofstream(dir / "prefs.json") << R"({"consent_agree": 1})";
        game = std::make_unique<Vantor::GameApp>(
            Vantor::GameConfig{fs::path(VANTOR_SOURCE_DIR) / "assets", dir});
        game->Start();
        Step(60);
        ASSERT_NE(Vantor::VantorGame::Instance, nullptr) << "level 0 starts by itself";
        target = engine::RenderTarget::CreateHeadless();
        ASSERT_NE(target, nullptr);
        renderer = std::make_unique<engine::Renderer>(*target, VANTOR_SOURCE_DIR "/assets");
        view = std::make_unique<Vantor::GameView>(*renderer);
    }
    void TearDown() override {
        view.reset();
        renderer.reset();
        game.reset();
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(dir, ec);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }
    // Draws the current state and ends the frame. Px reads what was drawn last, so after a Step
    // the picture is stale until this is called again.
    void Render(const char* name) {
        view->Draw();
        renderer->EndFrame();
        if (const char* out = std::getenv("VANTOR_VIEW_SHOTS")) renderer->SavePng((fs::path(out) / name).string());
    }
    Color Px(int x, int y) { return renderer->ReadPixel(x, y); }

    engine::World world;
    fs::path dir;
    std::unique_ptr<Vantor::GameApp> game;
    std::unique_ptr<engine::RenderTarget> target;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<Vantor::GameView> view;
};

TEST_F(PanelsTest, WinScreenDimsTheLevelUnderItsCollectButton) {
    Render("level.png");
    // Sampled before the win screen opens, as the measure for the dimming: a floor of brightness
    // 0.5 must drop below 0.3.
    Color floor = Px(270, 300);
    Vantor::VantorGame::Instance->ShowWinScreen();
    Step(150);  // the rows are in and the buttons with them
    Render("win.png");
    EXPECT_LT(Luma(Px(270, 300)), Luma(floor) * 0.6f) << "the level behind is dimmed";
    Color collect = Px(400, 730);  // the collect button's face
    // Compares channels instead of an exact colour, so shading on the button does not matter.
    EXPECT_GT(collect.g, collect.r + 0.3f) << "a green collect button";
}

TEST_F(PanelsTest, RevivePanelsButtonShowsWhetherAVideoCanBeWatched) {
    Vantor::VantorGame::Instance->Restart();
    Step(10);
    Render("revive.png");
    engine::Node* node = world.FindDeep("ContinueButton");
    ASSERT_NE(node, nullptr);
    auto* button = node->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    Color face = Px(390, 499);  // the button's face, clear of its caption
    // No ads are scripted here, so either state is allowed, but the colour has to agree with what
    // the button reports. Grey means that the three channels are nearly equal.
    if (button->CanBePressed())
        EXPECT_GT(face.g, face.r + 0.3f) << "green while a video is ready";
    else
        EXPECT_LT(std::abs(face.r - face.g) + std::abs(face.g - face.b), 0.05f) << "grey until one is";
}

TEST_F(PanelsTest, WinScreenOffersTheVideoInGoldAboveAGreenCollect) {
    vantor::test::ScriptedAds::Install(world);
    Vantor::LevelResult left = Vantor::VantorGame::Instance->Result();
    left.TotalHostages = 2;  // something left: the replay offer too
    Vantor::VantorGame::Instance->SetResult(left);
    Vantor::VantorGame::Instance->ShowWinScreen();
    Step(180);
    Render("win_video.png");
    Color multiply = Px(100, 600);  // left of the caption
    EXPECT_GT(multiply.r, multiply.b + 0.4f) << "a gold multiplier button";
    Color collect = Px(140, 720);
    EXPECT_GT(collect.g, collect.r + 0.3f) << "a green collect button";
    EXPECT_TRUE(world.FindDeep("ReplayButton")->ActiveInHierarchy());
}

// The video offer carries the video icon; a lost hostage is said on the result row.
TEST_F(PanelsTest, WinScreenShowsTheVideoIconAndTheLostHostages) {
    vantor::test::ScriptedAds::Install(world);
    Vantor::LevelResult result = Vantor::VantorGame::Instance->Result();
    result.TotalHostages = 2;
    result.SavedHostages = 1;
    result.KilledHostages = 1;
    Vantor::VantorGame::Instance->SetResult(result);
    Vantor::VantorGame::Instance->ShowWinScreen();
    Step(180);
    Render("win_lost.png");
    Color icon = Px(112, 592);  // the red screen of the video icon, left on the gold button
    EXPECT_GT(icon.r, icon.g + 0.3f) << "the video icon";
    EXPECT_EQ(Vantor::VantorGame::Instance->Ui()->winScreen->hostagesSavedTF->text, "1/2 hostages saved, 1 lost");
}

TEST_F(PanelsTest, RevivePanelsButtonIsGreenWithAVideoReady) {
    vantor::test::ScriptedAds::Install(world);
    Vantor::VantorGame::Instance->Restart();
    Step(10);
    Render("revive_video.png");
    Color face = Px(390, 499);
    EXPECT_GT(face.g, face.r + 0.3f);
}

// Laid out for a portrait phone: every button of a level's end fits the screen and takes a
// thumb, and the chest's slots sit apart.
TEST_F(PanelsTest, EndOfLevelButtonsFitThePhoneAndTakeAThumb) {
    std::vector<engine::Button*> buttons;
    for (const char* panel : {"WinScreen", "RestartPanel", "ChestRoom", "EndGameScreen"}) {
        engine::Node* root = world.FindDeep(panel);
        ASSERT_NE(root, nullptr) << panel;
        // The flag takes in inactive nodes, needed because this test opens none of the panels.
        root->GetComponentsInChildren(buttons, true);
    }
    // Keeps the loop from passing on an empty or short list.
    ASSERT_GE(buttons.size(), 12u);
    for (engine::Button* b : buttons) {
        engine::Rect r = b->node().GetComponent<engine::UiRect>()->ScreenRect();
        SCOPED_TRACE(b->node().name);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, engine::UiRect::kCanvasWidth);
        EXPECT_LE(r.y + r.h, engine::UiRect::kCanvasHeight);
        EXPECT_GE(std::min(r.w, r.h), 80.0f);
    }
    auto* chest = world.FindComponent<Vantor::ChestController>(true);
    ASSERT_NE(chest, nullptr);
    // Called by hand because the chest room is not opened here; the slots are read only after it.
    chest->Init();
    ASSERT_GE(chest->prizeItems.size(), 3u);
    for (size_t i = 0; i < chest->prizeItems.size(); ++i)
        for (size_t j = i + 1; j < chest->prizeItems.size(); ++j) {
            engine::Rect a = chest->prizeItems[i]->node().GetComponent<engine::UiRect>()->ScreenRect();
            engine::Rect b = chest->prizeItems[j]->node().GetComponent<engine::UiRect>()->ScreenRect();
            // Two slots are apart when one ends before the other begins on at least one axis.
            // Touching edges count as apart: a slot from 0 to 100 may sit beside one that starts
            // at 100.
            bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
}

// The last guard's fall bursts in gold over the level, gone before the win screen opens at
// its usual time.
TEST_F(PanelsTest, WinBurstsInGoldAndTheWinScreenKeepsItsTime) {
    // Around the Vantor, where the burst is and the floating rewards are not.
    engine::Vec2 at = Vantor::GameView::CameraFor(engine::Input::Get().projection)
                          .WorldToScreen(Vantor::VantorGame::Instance->VantorCharacter()->node().Position());
    auto gold = [&] {
        int n = 0;
        for (int y = static_cast<int>(at.y) - 110; y < at.y + 110; y += 2)
            for (int x = static_cast<int>(at.x) - 110; x < at.x + 110; x += 2) {
                Color c = Px(x, y);
                n += c.r > 0.8f && c.g > 0.6f && c.b < 0.55f;
            }
        return n;
    };
    Render("before-win.png");
    int before = gold();
    auto enemies = Vantor::VantorGame::Instance->Enemies();
    for (Vantor::EnemyController* e : enemies) e->Die();
    int most = 0;
    for (int frame = 0; frame < 20; ++frame) {  // the first third of a second
        Step(1);
        Render(frame == 6 ? "win-burst.png" : "win-frame.png");
        most = std::max(most, gold());
    }
    EXPECT_GT(most, before + 150) << "the burst";
    Step(52);
    Render("win-after.png");
    EXPECT_LT(gold(), before + 40) << "over within a second";
    EXPECT_FALSE(world.FindDeep("WinScreen")->ActiveInHierarchy()) << "1.5 s after the last kill, not sooner";
    Step(20);
    EXPECT_TRUE(world.FindDeep("WinScreen")->ActiveInHierarchy());
}

// The panel a node shows on: its nearest ancestor with a canvas group.
const engine::Node* ScreenOf(const engine::Node& n) {
    // Starts at the parent, so a canvas group on the node itself does not count. Gives null when
    // no ancestor has one.
    for (const engine::Node* p = n.Parent(); p; p = p->Parent())
        if (p->GetComponent<engine::CanvasGroup>()) return p;
    return nullptr;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every button of the world, shown or not: thumb-sized and apart from the others beside it.
// Returns how many of them sit on the in-level display, each checked to stay in its bar.
int ExpectThumbSizedControls(engine::World& world) {
    auto buttons = world.FindComponents<engine::Button>(true);
    EXPECT_GE(buttons.size(), 3u);
    int inBar = 0;
    for (engine::Button* b : buttons) {
        const engine::Node& n = b->node();
        auto* rect = n.GetComponent<engine::UiRect>();
        if (!rect) {
            ADD_FAILURE() << n.name << " has no rectangle";
            // Reports the button and goes on, so one bad node does not hide faults in the others.
            continue;
        }
        engine::Rect r = rect->ScreenRect();
        EXPECT_GE(std::min(r.w, r.h), Vantor::UiFactory::kThumbPx) << n.name << " is " << r.w << "x" << r.h;
        const engine::Node* screen = ScreenOf(n);
        // Only siblings under the same screen are compared, since buttons of different panels may
        // lie over each other without being shown together.
        for (engine::Button* other : buttons)
            if (other != b && ScreenOf(other->node()) == screen && other->node().Parent() == n.Parent())
                EXPECT_FALSE(Overlap(r, other->node().GetComponent<engine::UiRect>()->ScreenRect()))
                    << n.name << " overlaps " << other->node().name;
        if (screen && screen->name == "GameUi") {
            ++inBar;
            // The bar begins at the top of the canvas, so checking the bottom edge is enough to
            // keep a button out of the level.
            EXPECT_LE(r.y + r.h, Vantor::UiFactory::kHudBarPx) << n.name << " reaches into the level";
        }
    }
    return inBar;
}

TEST_F(PanelsTest, EveryControlIsThumbSizedAndTheLevelsStayInTheBar) {
    // At least one button must be counted in the bar, or its check would have passed without
    // testing anything.
    EXPECT_GE(ExpectThumbSizedControls(world), 1) << "the restart button";
}

TEST(ConsentControlsTest, ConsentButtonsAreThumbSizedAndApart) {
    engine::World world;
    fs::path dir = fs::temp_directory_path() / ("vantor_consent_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // No preferences are written first, so consent is still open. The inner scope ends the
        // game before its folder is removed and while the world still exists.
        Vantor::GameApp game(Vantor::GameConfig{fs::path(VANTOR_SOURCE_DIR) / "assets", dir});
        game.Start();
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
        ASSERT_NE(world.FindDeep("TermsOfUseButton"), nullptr) << "on the consent screen";
        ExpectThumbSizedControls(world);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
