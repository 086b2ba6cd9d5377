// The revive panel, the end-of-levels screen and the first level's tutorial in the whole game,
// with scripted videos.
#include <cmath>

#include "engine/core/Node.h"
#include "game/run/Tutorial.h"
#include "game/screens/RestartController.h"
#include "RewardFixture.h"
#include "tests/support/ShippedLevels.h"

namespace rewardtest {
namespace {

using Vantor::AdStatus;

// Shipped: ReviveButtonDuration 6 s, AfterReviveImmortalityDuration 2 s.
class ReviveFlowTest : public RewardFixture {
protected:
    // Goes through the running level's UI, so it needs a loaded VantorGame: after a reload has
    // begun, read `attempt` first.
    Vantor::RestartController& Panel() { return *Game().Ui()->restartController; }
    // Read from the settings at run time, so the expected times below follow a changed duration.
    float Duration() const { return Vantor::GameSettings::Instance()->ReviveButtonDuration; }
    // Kills the Vantor and waits for the offer; returns the seconds it took to open.
    double DieAndWaitForTheOffer() {
        // The clock is read after the death and again after the frame that shows the panel, so the
        // result can run over by a frame; callers allow 2 * kDt. If the panel stays away, the
        // expectation fails and roughly the 3 s limit comes back.
        Game().VantorCharacter()->Die();
        double died = g->Clock();
        EXPECT_TRUE(g->RunUntil([&] { return g->Active("RestartPanel"); }, 3));
        return g->Clock() - died;
    }
};

// Each round starts a new game with the video ready or not. The panel opens in both, but without a
// video the Continue button cannot be pressed and no offer is logged.
TEST_F(ReviveFlowTest, OfferOpensTwoSecondsAfterDeathAndContinueOnlyWithAVideo) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        Start({}, ready);
        EXPECT_NEAR(DieAndWaitForTheOffer(), 2.0, 2 * kDt);
        EXPECT_EQ(g->CanPress("ContinueButton"), ready);
        EXPECT_EQ(CountLog("Analytics: TrackAdOffer ReviveButton"), ready ? 1 : 0);
        g.reset();
    }
}

TEST_F(ReviveFlowTest, DeclineShowsAfterThreeSecondsBarsShrinkAndTheEndReloadsTheSameLevel) {
    Start({{"Level", 1}});
    DieAndWaitForTheOffer();
    // RunUntil returns after the frame that showed the panel, so the opening moment is taken one
    // frame back.
    double open = g->Clock() - kDt;
    auto attempt = Attempt();
    EXPECT_NEAR(Panel().topTimerImage->localScale.x, 1.0f, 0.02f);
    g->Seconds(2.9);
    EXPECT_FALSE(g->CanPress("NoThanksButton"));
    // The bar's width is the share of time left: with 6 s and 2.9 s gone, (6 - 2.9) / 6 is about
    // 0.52.
    EXPECT_NEAR(Panel().bottomTimerImage->localScale.x, (Duration() - 2.9) / Duration(), 0.02f);
    g->Seconds(0.4);  // grows in for a moment after it appears
    EXPECT_TRUE(g->CanPress("NoThanksButton"));
    // The limit is generous: about 3.3 s of the offer have passed, so with 6 s some 2.7 s remain.
    // The attempt goes null when the reload takes the old game away.
    ASSERT_TRUE(g->RunUntil([&] { return !attempt; }, Duration()));
    EXPECT_NEAR(g->Clock() - open, Duration(), 3 * kDt);
    EXPECT_EQ(Profile().Level, 1);
    EXPECT_TRUE(g->Active("MainMenu")) << "the same level, waiting behind the menu";
}

// Runs the four ways out of the offer. Finished revives in place, skipped and declined reload the
// level, and failed leaves the panel as it was, which is why that row has both `revived` and
// `reloaded` false.
TEST_F(ReviveFlowTest, VideoOutcomes) {
    struct Case {
        const char* name;
        AdStatus outcome;
        bool decline;  // press No, thanks instead of Continue
        bool revived, reloaded;
    } cases[] = {
        {"finished", AdStatus::Finished, false, true, false},
        {"skipped", AdStatus::Skipped, false, false, true},
        {"failed", AdStatus::Failed, false, false, false},
        {"declined", AdStatus::Finished, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{"Level", 1}});
        // Must follow Start, which installs the scripted back end that `ads` points to.
        ads->outcome = c.outcome;
        // One guard falls before the death, so the result is not all zeros and a revive that lost
        // the progress would show.
        Game().Enemies()[0]->Die();
        // A copy, taken after that kill and before the death, to compare with the result after the
        // revive.
        Vantor::LevelResult before = Game().Result();
        // Read while the character still stands, as the place where the revive must put it.
        engine::Vec3 fell = Game().VantorCharacter()->node().Position();
        DieAndWaitForTheOffer();
        auto attempt = Attempt();
        if (c.decline) {
            // The button comes after about three seconds, so 4 s leaves room for it to grow in.
            ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("NoThanksButton"); }, 4));
            ASSERT_TRUE(g->Press("NoThanksButton"));
        } else {
            PressAndWatch("ContinueButton");
            EXPECT_EQ(ads->places, std::vector<std::string>{"ReviveButton"});
        }
        // A skipped video may already have reloaded the game here, and Panel() would then reach
        // into a level that is gone; hence the check of `attempt` first.
        float timerLeft = attempt ? Panel().closeTimer : 0;
        // Long enough for a reload to happen, and for the timer to move visibly after a failed
        // video.
        g->Seconds(0.1);
        EXPECT_EQ(!attempt, c.reloaded);
        if (c.reloaded) {
            EXPECT_EQ(Profile().Level, 1);
        } else if (c.revived) {
            EXPECT_FALSE(g->Active("RestartPanel"));
            EXPECT_EQ(Game().VantorCharacter()->node().Position(), fell) << "revived where it fell";
            // Matches the 2 s of protection, so guards close to the revived character get the
            // whole of it to do harm.
            g->Seconds(2.0);  // protected for a while after the revive
            EXPECT_TRUE(Game().VantorCharacter()->alive);
            EXPECT_EQ(Game().Enemies().size(), 2u) << "the same guards";
            EXPECT_EQ(Game().Result().KilledEnemies, before.KilledEnemies);
            EXPECT_EQ(Game().Result().SavedHostages, before.SavedHostages);
            KillAll();
            ASSERT_TRUE(g->RunUntil([&] { return g->Active("WinScreen"); }, 2)) << "the level can still be won";
            // One guard fell before the death and KillAll takes the two that are left: 1 + 2 = 3.
            // A count started afresh at the revive would give 2.
            EXPECT_EQ(Win().levelResult.KilledEnemies, 3);
            EXPECT_EQ(Win().levelResult.Level, 1);
        } else {
            EXPECT_TRUE(g->Active("RestartPanel")) << "a failed video changes nothing";
            // `timerLeft` was read before the 0.1 s wait, so a timer that was stopped or refilled
            // by the failed video would not be below it.
            EXPECT_LT(Panel().closeTimer, timerLeft) << "the timer runs on";
            EXPECT_TRUE(g->CanPress("ContinueButton"));
        }
        g.reset();
    }
}

// Declining in the frame after the timer ran out, before its reload: one reload, one level.
TEST_F(ReviveFlowTest, DecliningAsTheTimerRunsOutReloadsOnce) {
    Start({{"Level", 1}});
    DieAndWaitForTheOffer();
    ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("NoThanksButton"); }, 4));
    // Less than one frame, so the next step is sure to run the timer out without waiting the whole
    // duration.
    Panel().closeTimer = 0.001f;
    g->Seconds(kDt);  // the timer gives up: the reload waits for the next frame's scene step
    // The result is ignored on purpose: the press may be taken or refused, as long as a single
    // reload follows.
    g->Press("NoThanksButton");  // before that step, as a tap in that frame comes
    // Several frames, so that a second reload, if one was asked for, would have happened before
    // the scenes are counted.
    g->Seconds(0.2);
    std::vector<std::string> scenes;
    for (engine::Scene* s : g->World().LoadedScenes()) scenes.push_back(s->Name());
    // A double reload would show here as a repeated scene name, and below as a second VantorGame.
    EXPECT_EQ(scenes, (std::vector<std::string>{"GameEnterScene", "1"}));
    EXPECT_EQ(g->World().FindComponents<Vantor::VantorGame>().size(), 1u);
}

// Uses up part of the first offer, revives, and dies again: the second offer must not inherit the
// timer or the visible decline button of the first.
TEST_F(ReviveFlowTest, DyingAgainOffersAgainWithAFullTimer) {
    Start({});
    DieAndWaitForTheOffer();
    g->Seconds(3.5);  // the decline button is up
    PressAndWatch("ContinueButton");
    // Outlasts the 2 s of protection after the revive, so the second death counts.
    g->Seconds(2.5);
    ASSERT_TRUE(Game().VantorCharacter()->alive);
    DieAndWaitForTheOffer();
    EXPECT_NEAR(Panel().closeTimer, Duration(), 2 * kDt);
    EXPECT_FALSE(g->CanPress("NoThanksButton")) << "hidden again for three seconds";
    EXPECT_TRUE(g->CanPress("ContinueButton"));
    // One entry for each time the panel opened with a video ready.
    EXPECT_EQ(CountLog("Analytics: TrackAdOffer ReviveButton"), 2);
}

class EndOfLevelsTest : public RewardFixture {
protected:
    // Levels count from zero, so a Level equal to the shipped count is one past the last. Start
    // cannot be used: it waits for a running level or the Play button, and here the end screen
    // comes up instead. No scripted video is installed, so `ads` stays null.
    void StartAtTheEnd(int prestige) {
        WritePrefs(data, {{"consent_agree", 1}, {"Level", vantor::test::ShippedLevelCount()}, {"Keys", 2},
                          {"Prestige", prestige}});
        g = std::make_unique<GameDriver>(RealAssets(), data);
        ASSERT_TRUE(g->RunUntil([&] { return g->Active("EndGameScreen"); }, 3));
    }
};

TEST_F(EndOfLevelsTest, RowsFollowTheFadeHalfASecondApart) {
    StartAtTheEnd(0);
    double open = g->Clock();
    // -1 means not seen yet; a row that never comes keeps it and fails the checks below.
    double finished = -1, text = -1, button = -1;
    while (g->Clock() - open < 3) {
        // One frame at a time, so each moment is known to within kDt.
        g->Frame();
        double t = g->Clock() - open;
        if (finished < 0 && g->Active("FinishedGo")) finished = t;
        if (text < 0 && g->Active("TextGo")) text = t;
        // Pressable rather than just active, since that is when the player can use it.
        if (button < 0 && g->CanPress("ButtonGo")) button = t;
    }
    // The first row waits for the fade and then for its own half second.
    EXPECT_GT(finished, 0.6);
    EXPECT_NEAR(text - finished, 0.5, kDt);
    EXPECT_NEAR(button - text, 0.5, kDt);
    EXPECT_EQ(g->Scenes(), std::vector<std::string>{"GameEnterScene"}) << "no level is loaded";
}

TEST_F(EndOfLevelsTest, ResetRaisesThePrestigeSavesBeforeTheLoadAndStartsLevelZero) {
    StartAtTheEnd(2);
    ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("ButtonGo"); }, 3));
    ASSERT_TRUE(g->Press("ButtonGo"));
    EXPECT_FALSE(g->Press("ButtonGo")) << "one new pass per screen";
    // Read straight after the press with no frame run in between, so the new values must have been
    // written by the press itself, before a level loads.
    Json saved = ReadJson(data / "prefs.json");
    EXPECT_EQ(saved["Level"], 0);
    EXPECT_EQ(saved["Keys"], 0);
    EXPECT_EQ(saved["Prestige"], 3);
    ASSERT_TRUE(g->RunUntil([] { return VantorGame::Instance != nullptr; }, 2)) << "level 0 starts by itself";
    // The logged number runs on over all passes: prestige * level count + level, here 3 * count +
    // 0.
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted " + std::to_string(3 * vantor::test::ShippedLevelCount())), 1)
        << "level 0 of the fourth pass";
    // Holding the second guard still is the tutorial's first trace in the log, so its absence
    // shows that the tutorial did not start.
    EXPECT_EQ(CountLog("Enemy - SetAnimationTrigger Enemy_1 set trigger stand"), 0) << "no tutorial after a prestige";
}

class TutorialTest : public RewardFixture {
protected:
    engine::Node* Hand() const { return g->World().FindDeep("TutorialHand"); }
    // The tutorial is followed through the log: it makes Enemy_1, the second guard, stand at the
    // start and sends it back to patrol at the end.
    static constexpr const char* kStand = "Enemy - SetAnimationTrigger Enemy_1 set trigger stand";
    static constexpr const char* kPatrol = "Enemy - SetAnimationTrigger Enemy_1 set trigger patrol";
    static constexpr const char* kFinished = "Analytics: TutorialFinished";
};

// The two other cases each change one value of the first, level or prestige, so each condition is
// tested by itself.
TEST_F(TutorialTest, RunsOnlyOnLevelZeroOfTheFirstPass) {
    struct Case {
        int level, prestige;
        bool runs;
    } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.prestige));
        Start({{"Level", c.level}, {"Prestige", c.prestige}});
        EXPECT_EQ(Active(Hand()), c.runs);
        EXPECT_EQ(CountLog(kStand), c.runs ? 1 : 0);
        if (c.runs) {
            // Height is left out of the distance, as the hand hovers above the guard.
            engine::Vec3 hand = Hand()->Position(), guard = Game().Enemies()[0]->node().Position();
            EXPECT_LT(std::hypot(hand.x - guard.x, hand.z - guard.z), 0.05) << "over the first guard";
        }
        Game().Enemies()[0]->Die();
        // Checked without running a frame: the guard's death ends the tutorial at once.
        EXPECT_EQ(CountLog(kFinished), c.runs ? 1 : 0);
        g.reset();
    }
}

TEST_F(TutorialTest, OnlyTheFirstGuardsDeathEndsItAndTheSecondGuardPatrolsAgain) {
    Start({{"Level", 0}});
    g->Seconds(1);
    // A copy of the list, so both pointers stay at hand by index whatever the deaths do to the
    // game's own list.
    auto guards = Game().Enemies();
    guards[1]->Die();
    // Gives the hand a frame in which it could wrongly jump or hide.
    g->Frame();
    EXPECT_TRUE(Active(Hand()));
    engine::Vec3 hand = Hand()->Position(), first = guards[0]->node().Position();
    EXPECT_LT(std::hypot(hand.x - first.x, hand.z - first.z), 0.05) << "the hand stays on the first guard";
    EXPECT_EQ(CountLog(kFinished), 0);
    guards[0]->Die();
    EXPECT_FALSE(Active(Hand()));
    EXPECT_EQ(CountLog(kFinished), 1);
    // Enemy_1 is already down when the first guard's death ends the tutorial, so the order to
    // patrol must be left out.
    EXPECT_EQ(CountLog(kPatrol), 0) << "a fallen guard is not sent to patrol";
}

// Dies and revives in the middle of the tutorial. The tutorial must go on from where it was,
// without a second stand order, and still end with the first guard.
TEST_F(TutorialTest, FirstGuardDownSendsTheSecondBackToPatrolAndAReviveDoesNotRestartIt) {
    Start({{"Level", 0}});
    Game().VantorCharacter()->Die();
    ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("ContinueButton"); }, 3));
    PressAndWatch("ContinueButton");
    g->Seconds(0.5);
    EXPECT_EQ(CountLog(kStand), 1) << "no new level start";
    int patrols = CountLog(kPatrol);  // the death sent every guard back already
    Game().Enemies()[0]->Die();
    // Compared with the count before the kill, because the character's death has already logged
    // patrol orders of its own.
    EXPECT_EQ(CountLog(kPatrol), patrols + 1);
    EXPECT_EQ(CountLog(kFinished), 1);
}

}  // namespace
}  // namespace rewardtest
