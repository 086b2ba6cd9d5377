/*
 * Checks the fading panel, the in-level counters and the button wrapper in a bare engine world,
 * with nodes built in code and no game scene loaded. Each fixture builds the nodes it needs, and
 * its tests call the component and then step the world, so fades and bumps advance only when a
 * test asks for it. What is checked before the first step is therefore what the call does at once,
 * and what is checked after it is the work of the tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/effects/ButtonBump.h"
#include "game/effects/TweenedBump.h"
#include "game/screens/UiButton.h"
#include "game/screens/VantorScreen.h"
#include "game/screens/VantorUi.h"

namespace {

using engine::Node;
using engine::Vec3;
using namespace Vantor;

// The fixed step of 1/60 s makes tween timing repeatable: 0.15 s is 9 frames and 0.3 s is 18.
constexpr float kDt = 1.0f / 60.0f;

// Records each hook with whether the panel was active when it ran.
class ProbeScreen : public VantorScreen {
public:
    std::vector<std::string> calls;

protected:
    // Reads the node's state at the moment of the call, so "open:off" proves that the hook ran
    // before the panel was switched on.
    void CustomOpen() override { calls.push_back(std::string("open:") + (node().ActiveSelf() ? "on" : "off")); }
    void CustomHide() override { calls.push_back(std::string("hide:") + (node().ActiveSelf() ? "on" : "off")); }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node* root = world.ActiveScene().CreateRoot("Panel");
        cg = root->AddComponent<engine::CanvasGroup>();
        screen = root->AddComponent<ProbeScreen>();
    }
    void Run(float seconds) {
        // Rounded and not cut off, because a float quotient just below a whole number would
        // otherwise lose a frame.
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    Node& panel() { return screen->node(); }

    engine::World world;
    engine::CanvasGroup* cg = nullptr;
    ProbeScreen* screen = nullptr;
};

TEST_F(ScreenTest, ShowAndHideAtOnce) {
    // Hiding first makes the Show() below start from a known hidden state.
    screen->Hide(false);
    EXPECT_FALSE(panel().ActiveSelf());
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
    EXPECT_FALSE(cg->interactable);

    screen->Show(false);
    EXPECT_TRUE(panel().ActiveSelf());
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
    EXPECT_TRUE(cg->interactable);
}

TEST_F(ScreenTest, HideWithFadeStopsInputAtOnceAndGoesAfterPointThree) {
    screen->Show(false);
    screen->Hide(true);
    EXPECT_FALSE(cg->interactable);
    EXPECT_TRUE(panel().ActiveSelf());
    Run(0.15f);
    // Half of the 0.3 s fade has run, so the alpha is about 0.5 and the panel must still be there.
    EXPECT_NEAR(cg->alpha, 0.5f, 0.02f);
    EXPECT_TRUE(panel().ActiveSelf());
    // One frame more than the other half, 19 frames in total, so that a rounding error in the
    // summed time cannot leave the fade just short of its end.
    Run(0.15f + kDt);
    EXPECT_FALSE(panel().ActiveSelf());
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
}

TEST_F(ScreenTest, ShowWithFadeRestartsAtZeroAndTakesInputWhenItCompletes) {
    // Both values are the opposite of what is expected later, so the checks show that Show()
    // itself resets the alpha and that input comes with the end of the tween.
    cg->alpha = 1.0f;
    cg->interactable = false;
    screen->Show(true);
    EXPECT_TRUE(panel().ActiveSelf());
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
    EXPECT_FALSE(cg->interactable);
    world.Step(kDt);  // the 0 s tween completes at the frame's tween stage
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
    EXPECT_TRUE(cg->interactable);
}

TEST_F(ScreenTest, ShowDuringAHideFadeKeepsThePanel) {
    screen->Show(false);
    screen->Hide(true);
    Run(0.1f);
    screen->Show(true);
    // Runs well past the 0.3 s at which the interrupted fade would have ended. If its ending still
    // fired, it would switch the panel off here.
    Run(0.5f);
    EXPECT_TRUE(panel().ActiveSelf());
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
    EXPECT_TRUE(cg->interactable);
}

TEST_F(ScreenTest, HooksRunBeforeTheNodeChanges) {
    screen->Hide(false);
    screen->Show(false);
    screen->Show(true);  // already visible: the hook runs all the same
    screen->Hide(true);
    // The second Show() finds the panel already on, hence "open:on". Both hides record "on"
    // because the node goes inactive after the hook.
    std::vector<std::string> expected{"hide:on", "open:off", "open:on", "hide:on"};
    EXPECT_EQ(screen->calls, expected);
}

// ---- VantorUi ----

class GameDisplayTest : public ::testing::Test {
protected:
    // The label sits in a child because bumping and hiding act on the panel around it, which the
    // tests reach through the label's parent.
    engine::Label* Counter(Node* root, const std::string& name) {
        Node* panel = root->CreateChild(name);
        return panel->CreateChild("Value")->AddComponent<engine::Label>();
    }
    void SetUp() override {
        Node* root = world.ActiveScene().CreateRoot("GameUi");
        root->AddComponent<engine::CanvasGroup>();
        // The fields are filled in before the component joins the node, so that they are already
        // set when its setup runs.
        auto ui = std::make_unique<VantorUi>();
        ui->killedTF = Counter(root, "KillsPanel");
        ui->levelTF = Counter(root, "LevelPanel");
        ui->hostagesTF = Counter(root, "HostagesPanel");
        ui->killedBumpEffect = ui->killedTF->node().Parent()->AddComponent<TweenedBump>();
        ui->hostagesBumpEffect = ui->hostagesTF->node().Parent()->AddComponent<TweenedBump>();
        // Deliberately not handed to the display. DisplayButtonsBump checks that it gets a bumping
        // UiButton all the same.
        restart = root->CreateChild("RestartButton")->AddComponent<engine::Button>();
        display = static_cast<VantorUi*>(root->AddComponent(std::move(ui)));
    }
    void Run(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }

    engine::World world;
    VantorUi* display = nullptr;
    engine::Button* restart = nullptr;
};

TEST_F(GameDisplayTest, CountersReadAndBump) {
    display->UpdateKilledEnemies(3, 7);
    EXPECT_EQ(display->killedTF->text, "3/7");
    display->UpdateSavedHostages(2, 5);
    EXPECT_EQ(display->hostagesTF->text, "2/5");
    Run(0.1f);
    // The bump scales the panel and not the label, and has grown by a tenth after 0.1 s. The level
    // panel has no bump and must keep its size.
    EXPECT_NEAR(display->killedTF->node().Parent()->localScale.x, 1.1f, 1e-3f);
    EXPECT_NEAR(display->hostagesTF->node().Parent()->localScale.x, 1.1f, 1e-3f);
    EXPECT_EQ(display->levelTF->node().Parent()->localScale, (Vec3{1, 1, 1}));
}

TEST_F(GameDisplayTest, LevelIsShownOneBased) {
    struct Case {
        int index;
        const char* shown;
    } cases[] = {{0, "1"}, {4, "5"}, {19, "20"}};
    // The stored level counts from zero and the player sees one more, so index 19 reads "20".
    for (const Case& c : cases) {
        display->SetLevel(c.index);
        EXPECT_EQ(display->levelTF->text, c.shown);
    }
}

TEST_F(GameDisplayTest, HostageCounterShowsAndHidesItsPanel) {
    Node* panel = display->hostagesTF->node().Parent();
    display->ShowSavedHostages(false);
    EXPECT_FALSE(panel->ActiveSelf());
    display->ShowSavedHostages(true);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(GameDisplayTest, DisplayButtonsBump) {
    auto* ui = restart->node().GetComponent<UiButton>();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->bump, nullptr);
}

// ---- UiButton ----

class UiButtonTest : public ::testing::Test {
protected:
    // The standard button is there before the UiButton joins, so the wrapper has to use it and not
    // add another. The flag is set before joining because it decides whether a bump is created.
    engine::Button* MakeButton(bool dontBump) {
        Node* n = world.ActiveScene().CreateRoot("Button");
        n->AddComponent<engine::UiRect>();
        auto* b = n->AddComponent<engine::Button>();
        b->Click.Subscribe(this, "count", [this] { ++clicks; });
        auto ui = std::make_unique<UiButton>();
        ui->dontBump = dontBump;
        n->AddComponent(std::move(ui));
        return b;
    }
    void Run(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }

    engine::World world;
    int clicks = 0;
};

TEST_F(UiButtonTest, PressShrinksAndReleaseRestores) {
    engine::Button* b = MakeButton(false);
    Node& n = b->node();
    ASSERT_NE(n.GetComponent<ButtonBump>(), nullptr);
    EXPECT_EQ(n.GetComponent<UiButton>()->bump, n.GetComponent<ButtonBump>());

    b->PointerDown();
    Run(0.1f);
    EXPECT_NEAR(n.localScale.x, 0.9f, 1e-4f);
    b->PointerUp(true);
    // The click arrives with the release itself, before the button has grown back.
    EXPECT_EQ(clicks, 1);
    Run(0.1f);
    EXPECT_NEAR(n.localScale.x, 1.0f, 1e-4f);
}

TEST_F(UiButtonTest, DontBumpLeavesTheStandardButtonAlone) {
    engine::Button* b = MakeButton(true);
    Node& n = b->node();
    EXPECT_EQ(n.GetComponent<UiButton>()->bump, nullptr);
    EXPECT_EQ(n.GetComponent<ButtonBump>(), nullptr);
    b->PointerDown();
    Run(0.1f);
    // Compared exactly, since without a bump nothing may touch the scale at all.
    EXPECT_EQ(n.localScale, (Vec3{1, 1, 1}));
    b->PointerUp(true);
    EXPECT_EQ(clicks, 1);
}

// The opposite order from MakeButton(): with no button on the node, the wrapper has to supply one
// and point to it.
TEST_F(UiButtonTest, UiButtonWithoutAButtonAddsTheStandardOne) {
    Node* n = world.ActiveScene().CreateRoot("Bare");
    auto* ui = n->AddComponent<UiButton>();
    ASSERT_NE(ui->button, nullptr);
    EXPECT_EQ(n->GetComponent<engine::Button>(), ui->button);
}

}  // namespace
