// What a new player meets in the first levels, in the whole game: the revive as a second chance,
// a lost hostage said out loud, the tutorial's hand and lines, and the bar's health.
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorHpComponent.h"
#include "game/enemies/HostageController.h"
#include "game/run/Tutorial.h"
#include "RewardFixture.h"

namespace rewardtest {
namespace {

using engine::Vec3;
using Vantor::EnemyController;
using Vantor::Tutorial;

// Height is left out, so a hand that floats above a guard still measures 0 when it is straight
// over it.
float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// ---- revive ----

// Shipped: AfterReviveImmortalityDuration 2 s, guards see 7 units.
class ReviveProtectionTest : public RewardFixture {
protected:
    // Dies, and is revived standing in the first guard's cone, 3 units in front of it.
    EnemyController& ReviveInFrontOfAGuard() {
        // The order matters. The character dies first, the guard is settled, the body is moved
        // into its view, and only then is the revive pressed, so the protection starts with the
        // guard already looking.
        Start({{"Level", 1}});
        Game().VantorCharacter()->Die();
        EXPECT_TRUE(g->RunUntil([&] { return g->CanPress("ContinueButton"); }, 3));
        EnemyController& guard = *Game().Enemies()[0];
        guard.SetAnimationTrigger("stand");
        g->Seconds(0.2);
        // Read after the wait, so the spot is measured from where the guard stands now. At 3 units
        // it lies well inside the 7 units of sight.
        Vec3 spot = guard.node().Position() + guard.node().Forward() * 3.0f;
        Game().VantorCharacter()->movingComponent->WarpToPosition(spot);
        PressAndWatch("ContinueButton");
        // Both tests below rest on these two facts. Without them, surviving could simply mean that
        // the guard never saw the character.
        EXPECT_TRUE(Game().VantorCharacter()->Protected());
        EXPECT_TRUE(guard.HasInSight(Game().VantorCharacter()->node())) << "revived in the guard's view";
        return guard;
    }
};

TEST_F(ReviveProtectionTest, WalkingStraightOutOfTheConeSurvives) {
    EnemyController& guard = ReviveInFrontOfAGuard();
    // The guard's facing turned by 90 degrees, so a step along it crosses the cone instead of
    // running down its length. Negative distances in the loop try the other side.
    Vec3 at = Game().VantorCharacter()->node().Position(), side = engine::RotateYaw(guard.node().Forward(), 90.0f);
    // Sideways, out of the cone, on the floor: the first of a few distances that has a path.
    for (float d : {6.0f, -6.0f, 4.0f, -4.0f})
        if (Game().VantorCharacter()->movingComponent->MoveToNearest(at + side * d)) break;
    // Twice the 2 s of protection, which leaves time to walk out and for the protection to lapse
    // before the checks.
    g->Seconds(4.0);
    EXPECT_TRUE(Game().VantorCharacter()->alive);
    EXPECT_FALSE(Game().VantorCharacter()->Protected()) << "the protection ended once out of sight";
    EXPECT_EQ(Game().VantorCharacter()->GetHp(), Game().VantorCharacter()->GetTotalHp()) << "not shot on the way out";
    EXPECT_NE(guard.StateName(), "Shooting");
}

TEST_F(ReviveProtectionTest, StandingInTheConeKeepsTheProtectionUpToItsCap) {
    ReviveInFrontOfAGuard();
    // Taken from the settings so that the waits follow a changed duration. The first check comes
    // at least + 0.5 s and must fall before the cap: with 2 s, kProtectionCap has to be above
    // 1.25.
    float least = Vantor::GameSettings::Instance()->AfterReviveImmortalityDuration;
    float shareBefore = Game().VantorCharacter()->ProtectionShare();
    g->Seconds(least + 0.5);
    EXPECT_TRUE(Game().VantorCharacter()->Protected()) << "still in sight, still protected";
    // While the protection lasts the flag is expected to be false, and the last line expects it
    // true again once the protection is over.
    EXPECT_FALSE(Game().VantorCharacter()->alive) << "so no guard can shoot it";
    EXPECT_LT(Game().VantorCharacter()->ProtectionShare(), shareBefore) << "the shown time runs out";
    // Together with the first wait this adds up to least * kProtectionCap + 0.5 s, half a second
    // past the cap, although the character never left the cone.
    g->Seconds(least * Vantor::VantorController::kProtectionCap - least);
    EXPECT_FALSE(Game().VantorCharacter()->Protected()) << "never longer than the cap";
    EXPECT_TRUE(Game().VantorCharacter()->alive);
}

// ---- lost hostages ----

TEST_F(RewardFixture, AShotHostageIsMarkedSaidAndCountedOnTheWinScreen) {
    Start({{"Level", 1}});
    Vantor::VantorUi& ui = *Game().Ui();
    EXPECT_EQ(Text(ui.hostagesLostTF), "");
    auto hostages = g->World().FindComponents<Vantor::HostageController>();
    // The texts below depend on this number. A death takes one off the total in the bar, 0/2 to
    // 0/1, while the win screen still counts out of both.
    ASSERT_EQ(hostages.size(), 2u);
    hostages[0]->Die();
    EXPECT_EQ(Text(ui.hostagesTF), "0/1");
    EXPECT_EQ(Text(ui.hostagesLostTF), "✕1") << "the counter says one is lost";
    EXPECT_TRUE(Active(ui.hostageLostNotice));
    g->Seconds(Vantor::VantorUi::kLostNoticeSeconds + 0.1);
    EXPECT_FALSE(Active(ui.hostageLostNotice)) << "the notice is short";
    WinLevel();
    EXPECT_EQ(Text(Win().hostagesSavedTF), "0/2 hostages saved, 1 lost");
}

// Two hostages are left unsaved here, but none died, so the text must end without a lost part.
TEST_F(RewardFixture, WinScreenSaysNothingLostWhenNoneWas) {
    Start({{"Level", 1}});
    WinLevel();
    EXPECT_EQ(Text(Win().hostagesSavedTF), "0/2 hostages saved");
}

// ---- health in the bar ----

TEST_F(RewardFixture, HealthBarFollowsTheHitPointsAndFlashesOnAHit) {
    Start({{"Level", 1}});
    Vantor::VantorUi& ui = *Game().Ui();
    g->Frame();
    EXPECT_FLOAT_EQ(ui.healthFill->fillAmount, 1.0f);
    // Kept from before the hit, since afterwards the fill holds the flash colour and there would
    // be nothing to compare the settled bar with.
    engine::Color calm = ui.healthFill->color;
    Game().VantorCharacter()->hp->Hit(Game().VantorCharacter()->GetTotalHp() * 0.25f);
    g->Frame();
    EXPECT_NEAR(ui.healthFill->fillAmount, 0.75f, 1e-4);
    EXPECT_EQ(ui.healthFill->color, Vantor::VantorUi::kHealthFlash) << "flashes at once";
    g->Seconds(Vantor::VantorUi::kHitFlashSeconds + 0.05);
    EXPECT_EQ(ui.healthFill->color, calm) << "and settles";
}

// ---- small things ----

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so boxes that merely touch do not overlap: with x 0 and width 10
    // against x 10, the test 10 < 10 fails.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(RewardFixture, CountersPulsingAfterATakedownNeverCoverTheirNeighbours) {
    Start({{"Level", 1}});
    // Looks the box up anew on each call, because a pulsing panel changes its screen size from
    // frame to frame.
    auto rect = [&](const char* name) { return g->World().FindDeep(name)->GetComponent<engine::UiRect>()->ScreenRect(); };
    Game().Enemies()[0]->Die();
    Vantor::HostageController* h = g->World().FindComponents<Vantor::HostageController>()[0];
    Game().HandleHostageSaved(h);  // both counters pulse at once
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
        g->Frame();
        engine::Rect kills = rect("KillsPanel"), level = rect("LevelPanel"), hostages = rect("HostagesPanel");
        widest = std::max(widest, kills.w);
        EXPECT_FALSE(Overlap(kills, level)) << "guards box over the level box at frame " << i;
        EXPECT_FALSE(Overlap(hostages, level)) << "hostages box over the level box at frame " << i;
        EXPECT_FALSE(Overlap(hostages, rect("PauseButton"))) << "hostages box over the pause button at frame " << i;
    }
    // By now the pulse is expected to be over, so this is the resting width. Without this check
    // the loop would also pass if no counter had ever grown.
    EXPECT_GT(widest, rect("KillsPanel").w + 5) << "it did pulse";
}

TEST_F(RewardFixture, VideoOfferOnTheWinScreenShowsTheVideoIcon) {
    Start({{"Level", 1}});
    WinLevel();
    engine::Node* icon = Win().doubleCollectButton->node().FindDeep("VideoIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(Active(icon));
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, "Sprites/video");
    EXPECT_EQ(Text(Win().doubleCollectButtonTF), "COLLECT 3x");
}

// ---- tutorial ----

class TutorialHandTest : public RewardFixture {
protected:
    // Searched for on every call, since a restart reloads the scene and a kept pointer would refer
    // to the old hand.
    engine::Node* Hand() const { return g->World().FindDeep("TutorialHand"); }
    Tutorial& Tut() const { return *g->World().FindComponent<Tutorial>(); }
    // Over four seconds of the first guard's walk the hand stays on it; answers how far it went.
    float ExpectHandOnTheFirstGuard() {
        EnemyController* guard = nullptr;
        for (EnemyController* e : Game().Enemies())
            if (e->Index() == 0) guard = e;
        // The function returns a value, so a fatal assertion cannot be used here. The comma
        // records the failure and then returns 0.
        if (!guard) return ADD_FAILURE() << "no first guard", 0.0f;
        Vec3 from = guard->node().Position();
        float worst = 0;
        for (int i = 0; i < 240; ++i) {
            g->Frame();
            // Keeps the largest gap of the 240 frames, so one late frame fails the check even if
            // the hand catches up afterwards.
            worst = std::max(worst, Distance2D(Hand()->Position(), guard->node().Position()));
        }
        EXPECT_LT(worst, 0.05f) << "the hand is over the guard every frame";
        // Straight line from start to end, not the length of the path: a guard back at its
        // starting point would give about 0.
        return Distance2D(guard->node().Position(), from);
    }
};

TEST_F(TutorialHandTest, HandFollowsTheFirstGuardAlsoAfterARestart) {
    Start({{"Level", 0}});
    EXPECT_GT(ExpectHandOnTheFirstGuard(), 0.5f) << "the guard walked";
    ASSERT_TRUE(g->Press("RestartLevelButton"));
    // Waits for the hand as well as the game, because following starts to be measured on the very
    // next frame.
    ASSERT_TRUE(g->RunUntil([&] { return VantorGame::Instance && Active(Hand()); }, 2));
    ExpectHandOnTheFirstGuard();
}

TEST_F(TutorialHandTest, GuardLineShowsUntilTheFirstGuardIsDown) {
    Start({{"Level", 0}});
    EXPECT_TRUE(Active(Tut().tipGo));
    EXPECT_EQ(Text(Tut().tipTF), Tutorial::kGuardTip);
    // The second guard goes first, while the line is still up. The other way round, the line would
    // already be gone and this step would prove nothing.
    Game().Enemies()[1]->Die();
    EXPECT_TRUE(Active(Tut().tipGo)) << "the second guard does not end it";
    Game().Enemies()[0]->Die();
    EXPECT_FALSE(Active(Tut().tipGo));
    EXPECT_EQ(CountLog("Analytics: TutorialFinished"), 1);
}

TEST_F(TutorialHandTest, FirstLevelWithHostagesSaysHowToFreeOneUntilOneIsFreed) {
    struct Case {
        int level, prestige;
        // Whether the line is expected: just for level 1 at prestige 0. The same level at prestige
        // 1 stays silent, as do levels 2 and 3.
        bool tip;
    } cases[] = {{1, 0, true}, {3, 0, false}, {1, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.prestige));
        Start({{"Level", c.level}, {"Prestige", c.prestige}});
        EXPECT_EQ(Active(Tut().tipGo), c.tip);
        if (c.tip) {
            EXPECT_EQ(Text(Tut().tipTF), Tutorial::kHostageTip);
            auto hostages = g->World().FindComponents<Vantor::HostageController>();
            ASSERT_FALSE(hostages.empty());
            Game().HandleHostageSaved(hostages[0]);
            EXPECT_FALSE(Active(Tut().tipGo)) << "gone once a hostage is freed";
        }
        // Holds for the case with the line too: freeing a hostage hides it without reporting the
        // tutorial as finished.
        EXPECT_EQ(CountLog("Analytics: TutorialFinished"), 0);
        // Ends this game before the next case starts its own, so two worlds never exist side by
        // side.
        g.reset();
    }
}

}  // namespace
}  // namespace rewardtest
