// The win screen and the chest room in the whole game, with scripted videos: the rows and their
// timing, the video offers, the multiplier, the replay, Collect and the count-down, the keys,
// and the chest's slots.
#include <algorithm>
#include <cstdlib>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/model/SceneParams.h"
#include "game/screens/ChestController.h"
#include "game/screens/KeysPanelController.h"
#include "game/screens/PrizeSlotController.h"
#include "RewardFixture.h"

namespace rewardtest {
namespace {

using Vantor::AdStatus;
using Strings = std::vector<std::string>;

class WinFlowTest : public RewardFixture {};

// Time from now until the node is first active, or until the button can first be pressed.
struct Reveal {
    // -1 means never seen, which is how the missing result row is told apart.
    double level = -1, completed = -1, collection = -1, gems = -1, buttons = -1;
};

// Steps through the win screen frame by frame and notes when each row first shows, then checks the
// gaps between them, not the absolute times.
TEST_F(WinFlowTest, RowsComeInHalfASecondApartAndTheResultRowOnlyWithHostagesOrKeys) {
    struct Case {
        int level;
        bool resultRow;
    } cases[] = {{0, false}, {1, true}};  // level 1 holds hostages
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Start({{"Level", c.level}});
        KillAll();
        ASSERT_TRUE(g->RunUntil([&] { return g->Active("WinScreen"); }, 2));
        Vantor::WinScreen& win = Win();
        Reveal r;
        double open = g->Clock();
        // Keeps the first moment only; later frames find `at` already set.
        auto mark = [&](double& at, bool now) {
            if (at < 0 && now) at = g->Clock() - open;
        };
        while (g->Clock() - open < 4) {
            g->Frame();
            mark(r.level, Active(win.LevelGo));
            mark(r.completed, Active(win.CompletedGo));
            mark(r.collection, Active(win.collectionGo));
            mark(r.gems, Active(win.GemsGo));
            // Pressable rather than active, so the time is when the player can really collect.
            mark(r.buttons, g->CanPress("CollectButton"));
        }
        // The backdrop's fade takes a few frames; then 0.5 s to the level row.
        EXPECT_GT(r.level, 0.6);
        EXPECT_LT(r.level, 0.9);
        EXPECT_NEAR(r.completed - r.level, 0.5, kDt);
        EXPECT_EQ(r.collection >= 0, c.resultRow);
        // The result row takes a half-second step of its own, so with it the buttons come 1.0 s
        // after the completed row, and without it 0.5 s.
        EXPECT_NEAR(r.buttons - r.completed, c.resultRow ? 1.0 : 0.5, kDt);
        // The gems and the buttons belong to the same step: they must appear in the very same
        // frame.
        EXPECT_NEAR(r.gems, r.buttons, 1e-9);
        EXPECT_NEAR(win.bgImage->color.a, 188.0 / 255, 0.1);
        // Levels count from zero but are shown from one: level 0 reads LEVEL 1.
        EXPECT_EQ(Text(win.levelTF), "LEVEL " + std::to_string(c.level + 1));
        if (c.resultRow) {
            // KillAll wins the level without freeing anyone, so none of the two is saved.
            EXPECT_EQ(Text(win.hostagesSavedTF), "0/2 hostages saved");
            EXPECT_FALSE(win.keysCollectedTF->node().ActiveSelf()) << "no key in this level";
        }
        g.reset();
        // The list belongs to the fixture and outlives the game, so resetting `g` does not empty
        // it.
        payments.clear();
    }
}

// The multiplier needs just a ready video; the replay needs a ready video and something left
// behind in the level.
TEST_F(WinFlowTest, VideoButtonsOnlyWhenAVideoIsReadyAndReplayOnlyWhenSomethingWasLeft) {
    struct Case {
        const char* name;
        bool ready;
        int level;
        bool saveEveryHostage;
        bool multiplier, replay;
    } cases[] = {
        {"no video", false, 1, false, false, false},
        {"video, hostages left", true, 1, false, true, true},
        {"video, every hostage saved", true, 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{"Level", c.level}}, c.ready);
        if (c.saveEveryHostage) {
            // Edits a copy of the result and sets it back, which spares the test from walking to
            // every hostage.
            Vantor::LevelResult all = Game().Result();
            all.SavedHostages = all.TotalHostages;
            Game().SetResult(all);
        }
        WinLevel();
        ads->ready = true;  // a video that turns up later does not add the offer
        g->Seconds(0.5);
        EXPECT_EQ(g->CanPress("DoubleCollectButton"), c.multiplier);
        EXPECT_EQ(g->CanPress("ReplayButton"), c.replay);
        // One entry for the whole screen, even where both video buttons are offered.
        EXPECT_EQ(CountLog("Analytics: TrackAdOffer RewardScreen"), c.ready ? 1 : 0);
        if (c.multiplier) {
            EXPECT_EQ(Text(Win().doubleCollectButtonTF), "COLLECT 3x");
        }
        g.reset();
    }
}

// The three outcomes differ in what is paid: 65 becomes 3 * 65 = 195 after a finished video and
// stays 65 otherwise.
TEST_F(WinFlowTest, MultiplierVideoRaisesTheShownRewardASecondLaterAndCollectPaysIt) {
    struct Case {
        AdStatus outcome;
        const char* log;
        int paid;
    } cases[] = {{AdStatus::Finished, nullptr, 195},
                 {AdStatus::Skipped, "Showing ad completed with result Skipped - nothing to do", 65},
                 {AdStatus::Failed, "Showing ad completed with result Failed - nothing to do", 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        Start({{"Level", 1}});
        ads->outcome = c.outcome;
        // 4 guards at 10 and a hostage at 25.
        Vantor::LevelResult result = Game().Result();
        result.KilledEnemies = 4;
        result.SavedHostages = 1;
        Game().SetResult(result);
        // Opened directly instead of by killing the guards, which would change the counts just
        // set.
        Game().ShowWinScreen();
        ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("DoubleCollectButton"); }, 4));
        // 4 * 10 + 1 * 25 = 65.
        EXPECT_EQ(Text(Win().gemsValueTF), "65");
        PressAndWatch("DoubleCollectButton");
        EXPECT_EQ(ads->places, Strings{"RewardScreen"});
        // Together with the 0.2 s below this makes 1.1 s after the video's answer, so the change
        // is caught between 0.9 and 1.1 s.
        g->Seconds(0.9);
        EXPECT_EQ(Text(Win().gemsValueTF), "65") << "not before a second has passed";
        g->Seconds(0.2);
        EXPECT_EQ(Text(Win().gemsValueTF), std::to_string(c.paid));
        bool finished = c.outcome == AdStatus::Finished;
        EXPECT_EQ(g->CanPress("DoubleCollectButton"), !finished) << "pressable again after a video that did not end";
        // Once the multiplier is won, the replay must be gone too; the other outcomes are left
        // open here.
        EXPECT_FALSE(g->CanPress("ReplayButton") && finished);
        if (c.log) {
            EXPECT_EQ(CountLog(c.log), 1);
        }
        payments.clear();
        ASSERT_TRUE(g->Press("CollectButton"));
        // Checked right after the press: the whole sum is paid at once and in one piece, and the
        // count-down on screen is only for show.
        EXPECT_EQ(payments, (std::vector<std::pair<int, std::string>>{{c.paid, "LevelFinishedScreen"}}));
        EXPECT_EQ(CountLog(std::string("Player - Finish level:1 keys:0 multiplied ") + (finished ? "True" : "False")), 1);
        g.reset();
    }
}

// Notes every different number shown until the game scene reloads, then checks the sequence, the
// time taken and that one payment and one finish event came out of it.
TEST_F(WinFlowTest, CollectPaysOnceCountsDownInWholeNumbersThenLoadsTheNextLevel) {
    Start({});
    int finished = 0;
    Vantor::VantorEvents::Instance->LevelFinished.Subscribe(this, "finished", [&](Vantor::LevelResult) { ++finished; });
    WinLevel();
    auto attempt = Attempt();
    ASSERT_TRUE(g->Press("CollectButton"));
    EXPECT_FALSE(g->Press("CollectButton")) << "locked at once";
    EXPECT_FALSE(g->CanPress("ReplayButton"));
    // Starts with the number on screen before a frame has run, so the first entry is the full
    // reward.
    Strings shown{Text(Win().gemsValueTF)};
    double pressed = g->Clock();
    while (attempt && g->Clock() - pressed < 3) {
        g->Frame();
        // Asked again after the frame, since that frame may have reloaded the scene and Win()
        // would no longer reach this screen.
        if (attempt && shown.back() != Win().gemsValueTF->text) shown.push_back(Win().gemsValueTF->text);
    }
    ASSERT_FALSE(attempt) << "the game scene reloads";
    EXPECT_NEAR(g->Clock() - pressed, 1.0, 4 * kDt) << "0.8 s of count-down and 0.2 s of rest";
    EXPECT_EQ(shown.front(), "20");
    EXPECT_EQ(shown.back(), "0");
    // Each text must be a whole number to its last character, and smaller than the one before: no
    // fractions, no repeats, no way back up.
    for (size_t i = 1; i < shown.size(); ++i) {
        char* end = nullptr;
        long v = std::strtol(shown[i].c_str(), &end, 10);
        EXPECT_EQ(*end, '\0') << shown[i];
        EXPECT_LT(v, std::strtol(shown[i - 1].c_str(), nullptr, 10));
    }
    EXPECT_EQ(payments, (std::vector<std::pair<int, std::string>>{{20, "LevelFinishedScreen"}}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Profile().Level, 1);
}

TEST_F(WinFlowTest, LeavingOnTheWinScreenPaysNothingAndKeepsTheLevel) {
    Start({});
    WinLevel();
    g.reset();  // the app goes away, saving as it does
    Json saved = ReadJson(data / "prefs.json");
    // The default of 0 also accepts a save without these entries.
    EXPECT_EQ(saved.value("Level", 0), 0);
    EXPECT_EQ(saved.value("Money", 0), 0);
    EXPECT_TRUE(payments.empty());
}

// A finished video reloads the same level and skips the menu; the other two outcomes leave the win
// screen usable. The profile's level and the payments stay untouched in all three.
TEST_F(WinFlowTest, FinishedReplayVideoStartsTheSameLevelAtOnceAndPaysNothing) {
    for (AdStatus outcome : {AdStatus::Finished, AdStatus::Skipped, AdStatus::Failed}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        Start({{"Level", 1}});  // the menu level: a reload would wait for Play
        ads->outcome = outcome;
        WinLevel();
        auto attempt = Attempt();
        PressAndWatch("ReplayButton");
        EXPECT_EQ(ads->places, Strings{"ReplayButton"});
        g->Seconds(0.3);
        if (outcome == AdStatus::Finished) {
            EXPECT_FALSE(attempt);
            ASSERT_NE(VantorGame::Instance, nullptr) << "started without the menu";
            // The level of the new game, not of the old result: `attempt` is already known to be
            // gone.
            EXPECT_EQ(Game().Result().Level, 1);
            EXPECT_FALSE(g->Active("MainMenu"));
            // The marker is what tells the reloaded scene to start without the menu. Left behind,
            // it could make a later load skip the menu as well.
            EXPECT_EQ(g->World().FindComponent<Vantor::ReplayLevelParam>(), nullptr) << "the marker is used up";
        } else {
            EXPECT_TRUE(attempt) << "nothing happens";
            EXPECT_TRUE(g->CanPress("CollectButton"));
        }
        // The list is not cleared between rounds, so it must stay empty over all of them.
        EXPECT_TRUE(payments.empty());
        EXPECT_EQ(Profile().Level, 1);
        g.reset();
    }
}

// Level 2 is the first with a key.
TEST_F(WinFlowTest, ThirdKeyOpensTheChestRoomAndFewerReloadTheGame) {
    // `held` is the number of keys before the level; the level adds one, so 2 makes the three that
    // open the room and 1 falls short.
    struct Case {
        int held;
        bool chest;
    } cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        Start({{"Level", 2}, {"Keys", c.held}});
        ASSERT_EQ(Game().Result().TotalKeys, 1);
        // Reports the pick-up directly, without walking to the key.
        Game().HandleKeyCollected();
        auto* keysPanel = Game().Ui()->keysPanel;
        int panelIcons = static_cast<int>(std::count_if(keysPanel->keys.begin(), keysPanel->keys.end(), Active));
        EXPECT_EQ(panelIcons, c.held + 1);
        WinLevel();
        Vantor::WinScreen& win = Win();
        g->Seconds(0.6);  // the key row comes last
        EXPECT_TRUE(Active(win.keysGo)) << "keys were held before the level";
        int winIcons = static_cast<int>(std::count_if(win.keyItems.begin(), win.keyItems.end(), Active));
        EXPECT_EQ(winIcons, c.held + 1);
        EXPECT_EQ(Text(win.keysCollectedTF), "1/1 keys collected");
        auto attempt = Attempt();
        ASSERT_TRUE(g->Press("CollectButton"));
        // The picked-up key joins the profile with Collect, not when it is found.
        EXPECT_EQ(Profile().Keys, c.held + 1);
        // Covers the count-down and rest of about 1.0 s, after which either the room opens or the
        // scene reloads.
        g->Seconds(1.2);
        EXPECT_EQ(g->Active("ChestRoom"), c.chest);
        // With the room open the old game stays loaded behind it; the reload comes when the room
        // is closed.
        EXPECT_EQ(!attempt, !c.chest);
        if (c.chest) {
            EXPECT_FALSE(g->Active("WinScreen"));
        }
        g.reset();
    }
}

// A key is found here but none was held before, and the row goes by the keys held before the
// level.
TEST_F(WinFlowTest, KeyRowStaysHiddenWithoutKeysHeldBeforeTheLevel) {
    Start({{"Level", 2}});
    Game().HandleKeyCollected();
    WinLevel();
    g->Seconds(0.5);
    EXPECT_FALSE(Active(Win().keysGo));
}

// 3 held and 1 found make 4, but the panel stops at three icons.
TEST_F(WinFlowTest, PickedUpKeyNeverShowsMoreThanThreeOnThePanel) {
    Start({{"Level", 2}, {"Keys", 3}});
    Game().HandleKeyCollected();
    auto& icons = Game().Ui()->keysPanel->keys;
    EXPECT_EQ(std::count_if(icons.begin(), icons.end(), Active), 3);
}

class ChestRoomTest : public RewardFixture {
protected:
    // Wins level 2 with two keys held and one found, collects, and waits until the slots can be
    // pressed. A failed ASSERT in SetUp keeps the test body from running on a null `chest`.
    void SetUp() override {
        Start({{"Level", 2}, {"Keys", 2}});
        Game().HandleKeyCollected();
        WinLevel();
        attempt = Attempt();
        ASSERT_TRUE(g->Press("CollectButton"));
        ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("PrizeSlot0"); }, 2));
        chest = g->World().FindComponent<Vantor::ChestController>();
        ASSERT_NE(chest, nullptr);
        // Drops the payment for the level, so that payments[0] is the first prize.
        payments.clear();
    }
    int KeysShown() const { return static_cast<int>(std::count_if(chest->keys.begin(), chest->keys.end(), Active)); }
    // The index is not checked; it must be below the number of slots.
    Vantor::PrizeSlotController& Slot(int i) { return *chest->prizeItems[i]; }

    // Goes null when closing the room reloads the game.
    engine::Ref<VantorGame> attempt;
    // A plain pointer, which does not go null with its object as `attempt` does, so leave it alone
    // after the reload.
    Vantor::ChestController* chest = nullptr;
};

TEST_F(ChestRoomTest, EachTapPaysItsPrizeAndTheLastKeyShowsCloseAndLocksTheRest) {
    ASSERT_GE(chest->prizeItems.size(), 5u);
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_FALSE(g->Active("CloseButton"));
    const auto& prizes = Vantor::GameSettings::Instance()->Levels.PrizeRewards;
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(g->Press("PrizeSlot" + std::to_string(tap)));
        // No frame has run since the press: the prize is paid by the tap, not after an animation.
        ASSERT_EQ(payments.size(), static_cast<size_t>(tap + 1));
        auto [amount, place] = payments.back();
        EXPECT_EQ(place, "ChestScreen");
        // Which prize comes out is random, so it is checked against the list in the settings, not
        // against a fixed number.
        EXPECT_NE(std::find(prizes.begin(), prizes.end(), amount), prizes.end()) << amount;
        EXPECT_EQ(Text(Slot(tap).prizeTF), std::to_string(amount));
        EXPECT_TRUE(Active(Slot(tap).openContainer));
        EXPECT_FALSE(g->CanPress("PrizeSlot" + std::to_string(tap))) << "an open slot takes no second tap";
        // Three keys at first, one spent per tap: 2, 1, 0 left.
        EXPECT_EQ(KeysShown(), 2 - tap);
        g->Frames(5);
        // The third tap spends the last key, which stops the pulsing and brings the Close button,
        // so these two hold for the first two taps only.
        if (tap < 2) {
            EXPECT_TRUE(Slot(tap).bumpEffect->Playing()) << "an open slot pulses on";
            EXPECT_FALSE(g->Active("CloseButton"));
        }
    }
    EXPECT_TRUE(g->CanPress("CloseButton"));
    // Goes over all the slots, opened or not: with no keys left every one is locked and still.
    for (size_t i = 0; i < chest->prizeItems.size(); ++i) {
        EXPECT_FALSE(g->CanPress("PrizeSlot" + std::to_string(i))) << i;
        EXPECT_FALSE(Slot(static_cast<int>(i)).bumpEffect->Playing()) << i;
    }
    EXPECT_EQ(Profile().Keys, 0);
}

TEST_F(ChestRoomTest, ClosingCountsThePrizesDownFadesAndReloadsTheGame) {
    // All three taps come without a frame between them, so opening a slot must not wait for the
    // one before.
    for (int tap = 0; tap < 3; ++tap) ASSERT_TRUE(g->Press("PrizeSlot" + std::to_string(tap)));
    int first = payments[0].first;
    ASSERT_TRUE(g->Press("CloseButton"));
    EXPECT_FALSE(g->CanPress("CloseButton")) << "one close per room";
    double pressed = g->Clock();
    // Half of the 1.2 s count-down, so the number must lie strictly between zero and the full
    // prize.
    g->Seconds(0.6);
    int half = std::atoi(Text(Slot(0).prizeTF).c_str());
    EXPECT_GT(half, 0);
    EXPECT_LT(half, first);
    auto* cg = chest->node().GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f) << "no fade during the count-down";
    ASSERT_TRUE(g->RunUntil([&] { return cg->alpha < 1.0f; }, 1));
    // RunUntil returns after the frame in which the fade began, so its start is put one frame
    // back.
    double fadeStart = g->Clock() - kDt;
    EXPECT_NEAR(fadeStart - pressed, 1.2, 2 * kDt);
    EXPECT_EQ(Text(Slot(0).prizeTF), "0");
    EXPECT_FALSE(cg->interactable);
    // From here on the room may be gone with the old game, so the checks below use just the clock,
    // the payments and the profile.
    ASSERT_TRUE(g->RunUntil([&] { return !attempt; }, 1));
    EXPECT_NEAR(g->Clock() - fadeStart, 0.2, 3 * kDt) << "the win screen reloads 0.2 s after the fade starts";
    EXPECT_EQ(payments.size(), 3u) << "closing pays nothing more";
    // Collect had already moved the profile from level 2 to 3 before the room opened; closing adds
    // nothing to that.
    EXPECT_EQ(Profile().Level, 3);
}

}  // namespace
}  // namespace rewardtest
