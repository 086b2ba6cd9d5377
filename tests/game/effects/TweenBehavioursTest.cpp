/*
 * Steps a bare world at 60 frames a second and compares scales, alpha and angles with the values
 * expected partway and at the end of each tween. The components mostly write to their own node,
 * though a bump can be given another target. Besides the curves, the tests cover what happens when
 * a tween is interrupted, restarted or played on an inactive node, and when callbacks and awaited
 * routines complete. A few settings are filled in before the component is attached, because they
 * take effect at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/ButtonBump.h"
#include "game/effects/ITweenCgAlpha.h"
#include "game/effects/MultipleBumpEffect.h"
#include "game/effects/Rotation.h"
#include "game/effects/RotationAnimation.h"
#include "game/effects/TweenedBump.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/effects/TweenedObjectActivator.h"

namespace {

using engine::Node;
using engine::Vec3;
using namespace Vantor;

constexpr float kDt = 1.0f / 60.0f;

class TweenBehavioursTest : public ::testing::Test {
protected:
    Node* Make(const std::string& name, Node* parent = nullptr) {
        // A null parent makes a root node in the active scene. In both cases the world's scene
        // owns the result.
        if (parent) return parent->CreateChild(name);
        return world.ActiveScene().CreateRoot(name);
    }
    // Steps whole frames until at least `seconds` of game time have passed.
    void Run(float seconds) {
        // Rounds to the nearest whole number of frames, so 0.1 s is 6 frames and 4/3 s is 80,
        // whichever way the float division errs.
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }

    engine::World world;
};

// ---- TweenedBump ----

TEST_F(TweenBehavioursTest, BumpOfPointFourPeaksAtHalfTimeAndRestsAtTheEnd) {
    Node* n = Make("Counter");
    auto* bump = n->AddComponent<TweenedBump>();
    // Half of the time goes up and half comes back. With 0.4 s the peak of 1.1 falls at 0.2 s, and
    // the linear return passes 1.05 at 0.3 s.
    bump->time = 0.4f;
    bump->Play();

    Run(0.1f);
    EXPECT_GT(n->localScale.x, 1.05f);  // swelling (ease-out-back is past the middle by now)
    Run(0.1f);
    EXPECT_NEAR(n->localScale.x, 1.1f, 1e-3f);
    EXPECT_NEAR(n->localScale.y, 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(n->localScale.z, 1.0f);
    Run(0.1f);
    EXPECT_NEAR(n->localScale.x, 1.05f, 0.01f);  // linear way back
    Run(0.1f);
    EXPECT_NEAR(n->localScale.x, 1.0f, 1e-3f);
    Run(0.2f);
    // An exact comparison: once finished, the bump leaves precisely the rest scale, with no
    // remainder to build up over many bumps.
    EXPECT_EQ(n->localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenBehavioursTest, BumpDuringBumpRestartsFromRestOnItsTarget) {
    Node* panel = Make("Panel");
    Node* holder = Make("Holder");
    auto* bump = holder->AddComponent<TweenedBump>();
    // The bump acts on the panel, although the component is on the holder, whose own scale must
    // stay untouched.
    bump->targetGo = panel;
    bump->Play();
    Run(0.1f);
    ASSERT_GT(panel->localScale.x, 1.05f);

    // The second Play puts the panel back to rest at once. Starting from the swollen scale would
    // instead raise the peak above 1.1 with every repeat.
    bump->Play();
    EXPECT_EQ(panel->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(holder->localScale, (Vec3{1, 1, 1}));
    Run(0.1f);
    EXPECT_NEAR(panel->localScale.x, 1.1f, 1e-3f);
    Run(0.1f);
    EXPECT_NEAR(panel->localScale.x, 1.0f, 1e-3f);
}

TEST_F(TweenBehavioursTest, BumpOnANodeThatNeverWokeStillPlays) {
    Node* panel = Make("Hidden");
    // Deactivated before the component is added, so the bump has not woken when Play is called.
    // Play therefore cannot rely on set-up done at waking, and the tween has to run on an inactive
    // node.
    panel->SetActive(false);
    auto* bump = panel->AddComponent<TweenedBump>();
    bump->Play();
    Run(0.1f);
    EXPECT_NEAR(panel->localScale.x, 1.1f, 1e-3f);
}

// ---- TweenedBumpLooped ----

TEST_F(TweenBehavioursTest, LoopedPulseSwingsBetweenOneAndOnePointOneOnTheGameClock) {
    Node* parent = Make("QuestRow");
    Node* n = Make("Claim", parent);
    auto pulse = std::make_unique<TweenedBumpLooped>();
    // Set before the component is attached, because attaching it to an active node is what starts
    // the pulse. Setting the flag afterwards would be too late for the check that follows.
    pulse->playOnAwake = true;
    auto* p = static_cast<TweenedBumpLooped*>(n->AddComponent(std::move(pulse)));
    ASSERT_TRUE(p->Playing());
    // The name is built from the parent node, not from the node that pulses.
    EXPECT_EQ(p->Name(), "bump_QuestRow");

    // Start values outside the possible range, so the first frame replaces both.
    float lo = 10, hi = 0;
    for (int i = 0; i < 240; ++i) {  // four seconds, three periods
        world.Step(kDt);
        lo = std::min(lo, n->localScale.x);
        hi = std::max(hi, n->localScale.x);
        ASSERT_FLOAT_EQ(n->localScale.x, n->localScale.y);
        ASSERT_FLOAT_EQ(n->localScale.z, 1.0f);
    }
    EXPECT_NEAR(lo, 1.0f, 0.005f);
    EXPECT_NEAR(hi, 1.1f, 0.005f);

    // One period is 2 * 0.1 / 0.15 s: the scale 4/3 s later (80 frames) is the same.
    Vec3 before = n->localScale;
    Run(4.0f / 3.0f);
    EXPECT_NEAR(n->localScale.x, before.x, 1e-3f);
    // Half a period later it is on the other side of the middle.
    Run(2.0f / 3.0f);
    // The pulse moves at constant speed both ways, so half a period (40 frames) mirrors the scale
    // about the middle. A value of 1.08 would become 1.02.
    EXPECT_NEAR(n->localScale.x - 1.05f, -(before.x - 1.05f), 1e-3f);
}

TEST_F(TweenBehavioursTest, StopRestsThePulseButOnlyPlayingFalseEndsIt) {
    Node* n = Make("Slot");
    auto pulse = std::make_unique<TweenedBumpLooped>();
    pulse->playOnAwake = true;
    auto* p = static_cast<TweenedBumpLooped*>(n->AddComponent(std::move(pulse)));
    Run(0.5f);
    ASSERT_GT(n->localScale.x, 1.0f);

    p->Stop();
    EXPECT_EQ(n->localScale, (Vec3{1, 1, 1}));
    // Stop resets the scale but leaves the pulse switched on, so the following frames swell it
    // again. Code that wants it to stay at rest has to use SetPlaying(false).
    EXPECT_TRUE(p->Playing());
    Run(0.2f);
    EXPECT_GT(n->localScale.x, 1.0f);

    p->SetPlaying(false);
    EXPECT_EQ(n->localScale, (Vec3{1, 1, 1}));
    Run(0.5f);
    EXPECT_EQ(n->localScale, (Vec3{1, 1, 1}));
}

TEST(PingPong, RisesAndFallsWithSlopeOne) {
    struct Case {
        // Values past the length run back: 0.15 with length 0.1 gives 0.05. A full period is twice
        // the length, so 0.25 repeats 0.05. A length of zero has to give 0 and not divide by zero.
        float v, length, expected;
    } cases[] = {{0, 0.1f, 0}, {0.05f, 0.1f, 0.05f}, {0.1f, 0.1f, 0.1f}, {0.15f, 0.1f, 0.05f},
                 {0.2f, 0.1f, 0},  {0.25f, 0.1f, 0.05f}, {0.3f, 0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(TweenedBumpLooped::PingPong(c.v, c.length), c.expected, 1e-5f) << c.v << " " << c.length;
}

// ---- Grow in, shrink out ----

TEST_F(TweenBehavioursTest, ActivatorGrowsInOnEveryActivation) {
    Node* button = Make("ContinueButton");
    // Attaching the activator to an active node starts the first grow-in, which is why the scale
    // is already zero before any frame has run.
    auto* act = button->AddComponent<TweenedObjectActivator>();
    EXPECT_EQ(button->localScale, (Vec3{0, 0, 0}));  // the first grow-in starts at once
    Run(0.2f);
    EXPECT_NEAR(button->localScale.x, 1.0f, 1e-4f);

    // With the default settings this hides the node within the call. The next Activate has to
    // start again from zero, although the scale was left at 1.
    act->Deactivate();
    EXPECT_FALSE(button->ActiveSelf());
    act->Activate();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(button->localScale, (Vec3{0, 0, 0}));
    Run(0.1f);
    EXPECT_GT(button->localScale.x, 0.9f);  // ease-out-back: most of the way at half time
    Run(0.1f);
    EXPECT_NEAR(button->localScale.x, 1.0f, 1e-4f);
}

TEST_F(TweenBehavioursTest, DeactivateWithoutAnimationHidesInTheSameFrame) {
    Node* button = Make("NoThanks");
    auto* act = button->AddComponent<TweenedObjectActivator>();
    // Longer than the 0.2 s grow-in, so the scale rests at 1 and a later change can only come from
    // Deactivate.
    Run(0.3f);
    act->playDeacticateAnim = false;
    act->Deactivate();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_NEAR(button->localScale.x, 1.0f, 1e-4f);  // no shrink
}

TEST_F(TweenBehavioursTest, DeactivateWithAnimationShrinksThenHides) {
    Node* button = Make("Collect");
    auto* act = button->AddComponent<TweenedObjectActivator>();
    Run(0.3f);
    act->playDeacticateAnim = true;
    act->Deactivate();
    Run(0.1f);
    // The node has to stay active while it shrinks, or the animation would not be seen. It is
    // switched off when the 0.2 s are over.
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_GT(button->localScale.x, 1.05f);  // ease-in-back pulls back before it shrinks
    Run(0.1f);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_NEAR(button->localScale.x, 0.0f, 1e-4f);
}

// ---- ButtonBump ----

TEST_F(TweenBehavioursTest, ButtonBumpPressesDownAndComesBack) {
    Node* n = Make("Play");
    auto* bump = n->AddComponent<ButtonBump>();
    bump->PlayButtonDown();
    // Half of the 0.1 s press. The scale falls evenly from 1 to 0.9, so it is 0.95 here.
    Run(0.05f);
    EXPECT_NEAR(n->localScale.x, 0.95f, 1e-3f);  // linear
    Run(0.05f);
    EXPECT_NEAR(n->localScale.x, 0.9f, 1e-4f);
    EXPECT_NEAR(n->localScale.y, 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(n->localScale.z, 1.0f);
    // The button stays at 0.9 until this call. The release then takes 0.1 s as well.
    bump->PlayButtonUp();
    Run(0.1f);
    EXPECT_NEAR(n->localScale.x, 1.0f, 1e-4f);
}

// ---- MultipleBumpEffect ----

class Waiter : public engine::Component {
public:
    // The started series. Its done flag turns true when the routine has run to its end.
    engine::RoutineHandle handle;
};

TEST_F(TweenBehavioursTest, BumpSeriesBumpsCountTimesAndCanBeAwaited) {
    Node* n = Make("Upgrade");
    auto* bump = n->AddComponent<TweenedBump>();
    bump->time = 0.2f;
    auto* series = n->AddComponent<MultipleBumpEffect>();
    series->bump = bump;
    series->bumpsCount = 3;
    series->delay = 0.3f;
    auto* waiter = Make("Caller")->AddComponent<Waiter>();
    // The series is a routine that another component runs, so a caller on a different node can
    // wait for it.
    waiter->handle = waiter->StartRoutine(series->Play());

    world.Step(kDt);  // the routine's first step plays the first bump
    int swells = 0;
    bool wasUp = false;
    // Bumps start about 0.3 s apart and last 0.2 s, so the third is over near 0.8 s and 70 frames
    // leave room for the end of the routine.
    for (int i = 0; i < 70; ++i) {  // ~1.17 s
        world.Step(kDt);
        bool up = n->localScale.x > 1.02f;
        // Counts upward crossings of 1.02. The scale is back at rest between bumps, so each bump
        // crosses once.
        if (up && !wasUp) ++swells;
        wasUp = up;
    }
    EXPECT_EQ(swells, 3);
    EXPECT_TRUE(waiter->handle->done);
}

// ---- ITweenCgAlpha ----

TEST_F(TweenBehavioursTest, FadeTakesItsShareOfTheFullTime) {
    struct Case {
        // The time given is for a full fade between 0 and 1, and a shorter way takes its share:
        // from 0.5 to 0 at 0.4 s lasts 0.2 s, and from 1 to 0.75 lasts 0.1 s.
        float from, to, time, seconds;
    } cases[] = {{1, 0, 0.2f, 0.2f}, {0, 1, 0.4f, 0.4f}, {0.5f, 0, 0.4f, 0.2f}, {1, 0.75f, 0.4f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " in " << c.time);
        Node* n = Make("Panel");
        auto* cg = n->AddComponent<engine::CanvasGroup>();
        auto* fade = n->AddComponent<ITweenCgAlpha>();
        int calls = 0;
        fade->TweenTo(c.from, c.to, c.time, [&calls] { ++calls; });
        EXPECT_FLOAT_EQ(cg->alpha, c.from);
        // Checked two frames before the end and one frame after it, which pins the duration
        // without depending on how the float time rounds in the last frame.
        Run(c.seconds - 2 * kDt);
        EXPECT_EQ(calls, 0);
        EXPECT_GT(std::fabs(cg->alpha - c.to), 1e-4f);
        Run(3 * kDt);
        EXPECT_FLOAT_EQ(cg->alpha, c.to);
        EXPECT_EQ(calls, 1);
        // Further frames show that the callback is not repeated once the fade is done.
        Run(0.5f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TweenBehavioursTest, FadeToTheSameAlphaHidesAtOnce) {
    Node* n = Make("Chest");
    auto* cg = n->AddComponent<engine::CanvasGroup>();
    auto* fade = n->AddComponent<ITweenCgAlpha>();
    // There is no way to go and no time to do it in. The alpha is still set within the call,
    // without waiting for a frame.
    fade->TweenTo(0, 0, 0);
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
    world.Step(kDt);
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
}

TEST_F(TweenBehavioursTest, NewFadeReplacesTheRunningOneAndItsCallback) {
    Node* n = Make("Keys");
    auto* cg = n->AddComponent<engine::CanvasGroup>();
    auto* fade = n->AddComponent<ITweenCgAlpha>();
    int first = 0, second = 0;
    fade->TweenTo(1, 0, 0.4f, [&first] { ++first; });
    Run(0.1f);
    // Replaces a fade that had 0.3 s to run. The 0.5 s that follow go past its old end, so its
    // callback would have fired if it had merely been left running. It is dropped, not called
    // early.
    fade->TweenTo(0, 1, 0.2f, [&second] { ++second; });
    Run(0.5f);
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// ---- AnimationEffect, rotations ----

TEST_F(TweenBehavioursTest, AnimationEndDestroysTheEffect) {
    Node* n = Make("KilledRewardEffect");
    engine::Ref<Node> ref(n);
    // Called by hand here, in place of an animation that reaches its end. The node is gone after
    // the next frame, which the Ref can report and the raw pointer cannot.
    n->AddComponent<AnimationEffect>()->HandleAnimatiobnFinished();
    world.Step(kDt);
    EXPECT_FALSE(ref);
}

TEST_F(TweenBehavioursTest, RotationAnimationTurnsByDirection) {
    struct Case {
        int direction;
        float sign;
    } cases[] = {{0, 1}, {1, 1}, {-1, -1}};
    for (const Case& c : cases) {
        Node* n = Make("Rays");
        auto* rot = n->AddComponent<RotationAnimation>();
        rot->rotationSpeed = 120;
        rot->direction = c.direction;
        Run(0.5f);
        EXPECT_NEAR(n->localYaw, c.sign * 60.0f, 0.01f) << c.direction;
        // rotation holds the turn made in the latest frame, here 2 degrees, and not the total
        // angle.
        EXPECT_NEAR(rot->rotation, c.sign * 120.0f * kDt, 1e-4f);
    }
}

TEST_F(TweenBehavioursTest, RotationTurnsAboutTheNodesOwnAxis) {
    Node* gem = Make("Gem");
    auto* spin = gem->AddComponent<Rotation>();
    spin->axes = {0, 1, 0};
    spin->speed = 90;
    Node* icon = Make("Icon");
    icon->AddComponent<engine::UiRect>();
    auto* uiSpin = icon->AddComponent<Rotation>();
    // On an interface node the turn about z is kept in localYaw, so the axis -1 at 90 degrees a
    // second ends at -90 after one second.
    uiSpin->axes = {0, 0, -1};
    uiSpin->speed = 90;
    Run(1.0f);
    EXPECT_NEAR(gem->localYaw, 90.0f, 0.01f);
    EXPECT_NEAR(icon->localYaw, -90.0f, 0.01f);
}

}  // namespace
