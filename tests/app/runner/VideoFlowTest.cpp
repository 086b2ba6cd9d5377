// The win screen's and the revive panel's videos, and the premium skins' videos, end to end: the
// real binary on a tiny level, an input script, --ads, then the log, the state file and the profile.
// A video is ready 2 s after start-up and plays 5 s on the runner's clock with the world paused, so
// from a finished or skipped video on the state's "time" runs behind the script's times.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerSupport.h"
#include "tests/support/OneGuardAssets.h"

namespace {

using namespace runnertest;
using flowtest::PatchJson;
using Strings = std::vector<std::string>;

// Builds one line of the input script as a JSON object, with t in seconds on the runner's clock.
// The runner numbers script lines from 1 in its error messages, so the position of each entry
// matters to the tests that check a refused press.
std::string Press(double t, const std::string& button) { return Json{{"t", t}, {"press", button}}.dump(); }
std::string TapNode(double t, const std::string& node) { return Json{{"t", t}, {"tap_node", node}}.dump(); }

// Looks for an exact name in a JSON array of strings. A null list, which operator[] yields for a
// missing key, has no elements and gives false, so a check for absence says more beside one that
// finds a name in the same state.
bool Has(const Json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }

// Each test picks its assets first, with WinLevel, DeathLevel or by setting the field, then calls
// Run one or more times. Every Run replays its script from the start; a longer second Run does not
// continue the earlier one but passes through the same moments and stops later.
class VideoFlowTest : public RunnerTest {
protected:
    // Must be set before Run, which hands it to the binary as --assets.
    fs::path assets;

    // Level 1 (behind the menu) is the one-guard level with a key: unless the script picks it
    // up, the win screen has something left behind.
    void WinLevel() {
        assets = vantor::test::OneGuardAssets(dir.Path());
        // The Replay button depends on a key being left behind, so the key settings are lowered
        // far enough for level 1 to have one.
        PatchJson(assets / "Settings" / "GameSettings.json", [](Json& j) {
            j["Levels"]["KeyMinLevel"] = 0;
            j["Levels"]["KeyEachLevels"] = 1;
        });
        // The profile starts on level 1, so the one-guard map has to stand there as well as on
        // level 0; overwriting replaces a level 1 that is already present.
        fs::copy_file(assets / "Levels" / "0.tmj", assets / "Levels" / "1.tmj", fs::copy_options::overwrite_existing);
    }
    // Level 1 holds one guard five steps in front of the Vantor's start, looking at it, whose
    // first shot kills: the Vantor falls within two seconds of the start, revive after revive.
    void DeathLevel() {
        assets = vantor::test::OneGuardAssets(dir.Path());
        PatchJson(assets / "Settings" / "Enemies" / "Guard.json", [](Json& j) { j["Damage"] = 1000; });
        // The guard is moved within level 0 first and the file copied to level 1 afterwards. The
        // other way round, level 1 would keep the guard's old place and the timings of the death
        // tests would not hold.
        PatchJson(assets / "Levels" / "0.tmj", [](Json& map) {
            for (auto& layer : map["layers"])
                if (layer["name"] == "Enemies") {
                    // The level has a single guard, so the first object of the layer is the one to
                    // move. From -10 to the start's -15 are the five steps, and facing 180 turns
                    // the guard towards the start.
                    Json& spawn = layer["objects"][0];
                    spawn["y"] = 31 * 32;  // (0, -10); the start is (0, -15)
                    spawn["properties"].push_back({{"name", "facing"}, {"type", "float"}, {"value", 180}});
                }
        });
        fs::copy_file(assets / "Levels" / "0.tmj", assets / "Levels" / "1.tmj", fs::copy_options::overwrite_existing);
    }
    // Runs the level-1 profile (with `prefs` on top) through the script; returns the state.
    Json Run(double seconds, const char* ads, Strings script, const Json& prefs = Json::object()) {
        // Entries in prefs replace those of the same name here, so a test can add to the profile
        // or override its level.
        Json p = {{"consent_agree", 1}, {"Level", 1}};
        p.update(prefs);
        SetPrefs(p);
        // The seed is fixed so that runs of the same script can be compared value by value, as the
        // revive test does with the position of the fallen Vantor.
        RunResult r = PlayScript(seconds, script, {"--ads", ads, "--seed", "1", "--assets", assets.string()});
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns Json. A failed run therefore still goes on to read the state.
        EXPECT_EQ(r.exit, 0) << r.err;
        return State();
    }
    int Info(const std::string& text) const { return LogCount("info", text); }

    // Start, then run into the guard: the win screen's buttons are up by 10 s. Picking up the
    // key first puts them up by 18 s.
    static Strings WinScript(bool takeKey = false) {
        Strings s{Press(0.3, "StartButton")};
        if (takeKey) s.push_back(TapNode(1, "Key"));
        // Taps the guard once a second, from 1 to 6 s, or from 9 to 14 s when the key comes first,
        // which leaves eight seconds to fetch it.
        for (int i = 0; i < 6; ++i) s.push_back(TapNode((takeKey ? 9 : 1) + i, "Enemy_0"));
        return s;
    }
    // Start and walk a little: shot down on the way, the revive panel is up by 4 s.
    static Strings DeathScript() { return {Press(0.3, "StartButton"), R"({"t":0.8,"tap_world":[3,-13]})"}; }
    // Takes the script by value, so the caller's list stays as it was and can be used for another
    // run. The additions go at the end without sorting; callers pass entries that are later than
    // those already there.
    static Strings With(Strings script, const Strings& more) {
        script.insert(script.end(), more.begin(), more.end());
        return script;
    }
};

// ---- the win screen ----

struct WinOffer {
    // Used as the test's name suffix as well as in failure messages, so it must be unique within
    // the table and hold only characters gtest allows in names.
    const char* name;
    // The value for --ads, which decides how a video ends, or with none that there is no video.
    const char* mode;
    bool takeKey;
    // Length of the run. The row that fetches the key needs 19.5 s because its buttons are only up
    // by 18 s.
    double seconds;
    // Whether each of the two video buttons is expected. They differ when the key was taken: a
    // video is ready, but there is nothing to replay for.
    bool multiplier, replay;
};
// gtest finds this by argument lookup, so it has to stay in the struct's namespace. Without it a
// failing case would print the struct as raw bytes.
void PrintTo(const WinOffer& c, std::ostream* os) { *os << c.name; }

// WithParamInterface rather than TestWithParam, since the fixture already derives from gtest's
// Test and a second Test base would be ambiguous.
class WinOfferTest : public VideoFlowTest, public ::testing::WithParamInterface<WinOffer> {};

TEST_P(WinOfferTest, VideoButtonsShowWithAReadyVideoAndReplayOnlyWithSomethingLeftBehind) {
    const WinOffer& c = GetParam();
    WinLevel();
    Json s = Run(c.seconds, c.mode, WinScript(c.takeKey));
    // Stops here if the level was not won, as the checks below would only repeat that failure less
    // clearly.
    ASSERT_TRUE(Has(s["screens"], "WinScreen")) << s.dump();
    EXPECT_EQ(s["level"]["CollectedKeys"], c.takeKey ? 1 : 0);
    EXPECT_TRUE(Has(s["buttons"], "CollectButton")) << s["buttons"].dump();
    EXPECT_EQ(Has(s["buttons"], "DoubleCollectButton"), c.multiplier) << s["buttons"].dump();
    EXPECT_EQ(Has(s["buttons"], "ReplayButton"), c.replay) << s["buttons"].dump();
    // Amount is the text on the screen, hence a string; the one guard is worth 10.
    EXPECT_EQ(s["win"]["Amount"], "10");
    // The offer is tied to the multiplier button: logged once when that button shows, even if
    // Replay does not, and not at all without a video.
    EXPECT_EQ(Info("Analytics: TrackAdOffer RewardScreen"), c.multiplier ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WinOfferTest,
                         ::testing::Values(WinOffer{"KeyLeftBehind", "finish", false, 9.9, true, true},
                                           WinOffer{"KeyTaken", "finish", true, 19.5, true, false},
                                           WinOffer{"NoVideo", "none", false, 9.9, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoFlowTest, FinishedMultiplierVideoShowsTheMultipliedAmountASecondLaterAndCollectPaysIt) {
    WinLevel();
    // Pressed at 10 s, the 5 s video ends at about 15 s. The three runs then look at 15.5 s
    // (result in, text unchanged), 16.3 s (text changed) and 19 s (collected).
    Strings script = With(WinScript(), {Press(10, "DoubleCollectButton")});
    Json watched = Run(15.5, "finish", script);  // the result came in at about 15
    // The reward is already tripled inside the win screen, 10 times 3, while the text below still
    // says 10; the two are separate values and change at different times.
    EXPECT_EQ(watched["win"]["TotalReward"], 30);
    EXPECT_EQ(watched["win"]["RewardDoubled"], true);
    EXPECT_EQ(watched["win"]["Amount"], "10") << "not yet shown";
    EXPECT_EQ(watched["buttons"], Json::array({"CollectButton"})) << "both video buttons go";
    // The default of 0 covers a profile that has no Money entry yet.
    EXPECT_EQ(Prefs().value("Money", 0), 0) << "nothing paid before Collect";

    Json shown = Run(16.3, "finish", script);
    EXPECT_EQ(shown["win"]["Amount"], "30");

    Json next = Run(19, "finish", With(script, {Press(16.5, "CollectButton")}));
    EXPECT_EQ(Info("Player - Finish level:1 keys:0 multiplied True"), 1);
    EXPECT_EQ(next["profile"]["Money"], 30) << "one guard at 10 gems, three times";
    EXPECT_EQ(next["profile"]["Level"], 2);
    // The video finishes in all three runs, so a count of one shows that the log read here holds
    // the last run only.
    EXPECT_EQ(Info("Analytics: TrackAdCompleted RewardScreen"), 1);
}

TEST_F(VideoFlowTest, FinishedReplayVideoStartsTheSameLevelWithoutTheMenuAndPaysNothing) {
    WinLevel();
    Json again = Run(16.5, "finish", With(WinScript(), {Press(10, "ReplayButton")}));
    // The whole list is compared, so a leftover copy of the level beside the new one would fail.
    EXPECT_EQ(again["scenes"], (Json{"GameEnterScene", "1"}));
    EXPECT_FALSE(Has(again["screens"], "MainMenuUi")) << again["screens"].dump();
    EXPECT_FALSE(Has(again["screens"], "WinScreen"));
    EXPECT_TRUE(Has(again["screens"], "VantorUi"));
    EXPECT_EQ(again["level"]["KilledEnemies"], 0);
    EXPECT_EQ(again["enemies"][0]["alive"], true) << "the guard stands again";
    // Once for the first attempt and once for the replay.
    EXPECT_EQ(Info("Analytics: TrackLevelStarted 1"), 2);
    EXPECT_EQ(Info("Analytics: TrackAdCompleted ReplayButton"), 1);
    EXPECT_EQ(LogCount("info", "Player - Finish level:1 keys:0 multiplied False"), 0);
    Json p = Prefs();
    EXPECT_EQ(p.value("Money", 0), 0);
    // The default here is 0, not 1, so a profile without a Level entry fails instead of passing as
    // level 1.
    EXPECT_EQ(p.value("Level", 0), 1);
}

// Ways a video can end without a reward: the --ads mode, and the word the game logs for that
// result.
struct Unwatched {
    const char* mode;
    const char* status;
};
void PrintTo(const Unwatched& c, std::ostream* os) { *os << c.mode; }

class UnwatchedMultiplierTest : public VideoFlowTest, public ::testing::WithParamInterface<Unwatched> {};

TEST_P(UnwatchedMultiplierTest, LogsNothingToDoKeepsTheButtonAndCollectPaysTheSingleAmount) {
    const Unwatched& c = GetParam();
    WinLevel();
    Strings script = With(WinScript(), {Press(10, "DoubleCollectButton")});
    // At 15.8 s a video that had been watched to the end would already have removed both video
    // buttons, so finding them shows that the result changed nothing.
    Json after = Run(15.8, c.mode, script);
    EXPECT_EQ(Info(std::string("Showing ad completed with result ") + c.status + " - nothing to do"), 1);
    EXPECT_TRUE(Has(after["buttons"], "DoubleCollectButton")) << after["buttons"].dump();
    EXPECT_TRUE(Has(after["buttons"], "ReplayButton"));
    EXPECT_EQ(after["win"]["Amount"], "10");
    EXPECT_EQ(after["win"]["RewardDoubled"], false);

    // The screen must still work after the unrewarded video: Collect at 16 s pays the plain 10 and
    // moves on to level 2.
    Json next = Run(18.5, c.mode, With(script, {Press(16, "CollectButton")}));
    EXPECT_EQ(Info("Player - Finish level:1 keys:0 multiplied False"), 1);
    EXPECT_EQ(next["profile"]["Money"], 10);
    EXPECT_EQ(next["profile"]["Level"], 2);
}

INSTANTIATE_TEST_SUITE_P(Table, UnwatchedMultiplierTest,
                         ::testing::Values(Unwatched{"skip", "Skipped"}, Unwatched{"fail", "Failed"}),
                         [](const auto& info) { return std::string(info.param.mode); });

// ---- the revive panel ----

TEST_F(VideoFlowTest, WithoutVideosContinueCannotBePressedAndNothingIsOffered) {
    DeathLevel();
    Json panel = Run(4.4, "none", With(DeathScript(), {Press(4.2, "ContinueButton")}));
    ASSERT_TRUE(Has(panel["screens"], "RestartController")) << panel.dump();
    EXPECT_FALSE(Has(panel["buttons"], "ContinueButton")) << panel["buttons"].dump();
    EXPECT_EQ(LogCount("error", "Input script line 3: no active, interactable button named 'ContinueButton'"), 1);
    // Goes through the whole log without regard to level or placement, so an offer made for some
    // other button would fail too.
    for (auto& l : LogLines()) EXPECT_EQ(l.text.find("Analytics: TrackAdOffer"), std::string::npos) << l.text;
}

TEST_F(VideoFlowTest, FinishedReviveVideoRaisesTheVantorWhereItFellAndTheLevelCanStillBeWon) {
    DeathLevel();
    // Ends just before Continue is pressed at 4.5 s and serves as the baseline: the revived state
    // is compared with this position and these level counters.
    Json dead = Run(4.4, "finish", DeathScript());
    ASSERT_TRUE(Has(dead["screens"], "RestartController")) << dead.dump();
    EXPECT_TRUE(Has(dead["buttons"], "ContinueButton"));
    EXPECT_EQ(dead["vantor"]["alive"], false);
    EXPECT_NE(dead["vantor"]["position"], (Json{0, 0, -15})) << "fell on the way, not at the start";
    EXPECT_EQ(Info("Analytics: TrackAdOffer ReviveButton"), 1);

    Strings script = With(DeathScript(), {Press(4.5, "ContinueButton")});
    // The video runs from 4.5 to 9.5 s, so this looks 0.2 s after the revive, inside the two
    // protected seconds in which the state still reports the Vantor as not alive.
    Json revived = Run(9.7, "finish", script);
    EXPECT_FALSE(Has(revived["screens"], "RestartController")) << revived["screens"].dump();
    EXPECT_EQ(revived["vantor"]["position"], dead["vantor"]["position"]);
    EXPECT_EQ(revived["vantor"]["hp"], revived["vantor"]["totalHp"]) << "back to full hit points";
    EXPECT_EQ(revived["vantor"]["alive"], false) << "out of the guards' reach for a while";
    // Compares every counter of the level at once; a reload would have reset those gathered before
    // the death, such as Spotted.
    EXPECT_EQ(revived["level"], dead["level"]) << "the same attempt goes on";

    // Both taps fall in the protection that lasts until about 11.5 s, so the Vantor sets off for
    // the guard before it can be shot again.
    Json won = Run(16, "finish", With(script, {TapNode(9.7, "Enemy_0"), TapNode(10.2, "Enemy_0")}));
    ASSERT_TRUE(Has(won["screens"], "WinScreen")) << won.dump();
    EXPECT_EQ(won["vantor"]["alive"], true);
    EXPECT_EQ(won["level"]["Level"], 1);
    EXPECT_EQ(won["level"]["KilledEnemies"], 1);
    EXPECT_EQ(won["level"]["Spotted"], true) << "seen before the death: not a new attempt";
    // One start, one failure and one completion belong together: the revive continues the attempt
    // and does not count as a new start.
    EXPECT_EQ(Info("Analytics: TrackLevelStarted 1"), 1);
    EXPECT_EQ(Info("Analytics: TrackLevelFailed 1"), 1);
    EXPECT_EQ(Info("Analytics: TrackLevelComplete 1"), 1);
}

TEST_F(VideoFlowTest, SkippedReviveVideoReloadsTheSameLevel) {
    DeathLevel();
    // Unlike a failed video, a skipped one counts as giving up the revive: the panel goes and the
    // level is loaded afresh.
    Json next = Run(9, "skip", With(DeathScript(), {Press(4.5, "ContinueButton")}));
    EXPECT_EQ(Info("Analytics: TrackAdSkipped ReviveButton"), 1);
    EXPECT_EQ(next["scenes"], (Json{"GameEnterScene", "1"}));
    EXPECT_EQ(next["screens"], Json::array({"MainMenuUi"})) << "level 1 again, behind the menu";
    EXPECT_EQ(next["profile"]["Level"], 1);
}

TEST_F(VideoFlowTest, FailedReviveVideoLeavesThePanelUntilItsTimerRunsOut) {
    DeathLevel();
    Strings script = With(DeathScript(), {Press(4.5, "ContinueButton")});
    // The same moment as in the other revive tests, 0.1 s before the press, to give the timer's
    // value for the comparison below.
    Json open = Run(4.4, "fail", DeathScript());
    Json still = Run(5, "fail", script);
    // Has to be read before the next Run, which brings a log of its own.
    EXPECT_EQ(Info("Analytics: TrackAdFailed ReviveButton"), 3) << "the fan-out's line, plus one from each sink";
    ASSERT_TRUE(Has(still["screens"], "RestartController")) << still.dump();
    EXPECT_TRUE(Has(still["buttons"], "ContinueButton")) << "may be pressed again";
    // From 4.4 to 5 s are 0.6 s, and the timer must have lost just that. A world paused for a
    // video would have left it higher; the tolerance of 0.05 is three frames at 60 per second.
    EXPECT_NEAR(still["revive"]["CloseTimer"].get<double>(), open["revive"]["CloseTimer"].get<double>() - 0.6, 0.05)
        << "the timer ran on through the failed show";

    Json gone = Run(10.5, "fail", script);  // six seconds after the panel opened
    EXPECT_EQ(gone["screens"], Json::array({"MainMenuUi"}));
    EXPECT_EQ(gone["profile"]["Level"], 1);
}

TEST_F(VideoFlowTest, DyingAgainAfterARevivePutsTheOfferUpAgainWithAFullTimer) {
    DeathLevel();
    Json pressed = Run(4.45, "finish", DeathScript());  // the first panel as Continue is pressed
    // Without this check a missing panel would surface as an exception from get<double> below
    // instead of a readable failure.
    ASSERT_TRUE(pressed.contains("revive")) << pressed.dump();
    // Revived at 9.5 on the runner's clock, protected for 2 s, shot again; the panel is up at 15.5.
    Json again = Run(15.7, "finish", With(DeathScript(), {Press(4.5, "ContinueButton")}));
    ASSERT_TRUE(Has(again["screens"], "RestartController")) << again.dump();
    EXPECT_EQ(again["vantor"]["alive"], false);
    // The value at 4.45 s is the most the first timer could still show if it had merely been
    // resumed, so only a restarted timer can be above it.
    EXPECT_GT(again["revive"]["CloseTimer"].get<double>(), pressed["revive"]["CloseTimer"].get<double>())
        << "a new timer, not the old one running on";
    EXPECT_TRUE(Has(again["buttons"], "ContinueButton")) << again["buttons"].dump();
    // At 15.7 s the second panel is just 0.2 s old.
    EXPECT_FALSE(Has(again["buttons"], "NoThanksButton")) << "hidden for the first three seconds";
    // Each death makes its own offer and its own failure, while the level start is logged once for
    // the whole attempt.
    EXPECT_EQ(Info("Analytics: TrackAdOffer ReviveButton"), 2);
    EXPECT_EQ(Info("Analytics: TrackLevelFailed 1"), 2);
    EXPECT_EQ(Info("Analytics: TrackLevelStarted 1"), 1) << "still the first attempt";
}

// ---- one press, one outcome ----

// A press of `button` in every frame from `from` to `to`: one of them lands in the frame
// between a video's end and its close notice, when the game has its screen back.
Strings EveryFrame(double from, double to, const std::string& button) {
    // Each time is computed from the frame index rather than by adding 1/60 repeatedly, so
    // rounding does not build up and let a press slip into a neighbouring frame. Both ends are
    // included: 14.6 to 15.6 gives about 61 presses. If to lies before from, the list is empty.
    Strings out;
    for (int f = 0; from + f / 60.0 <= to; ++f) out.push_back(Press(from + f / 60.0, button));
    return out;
}

TEST_F(VideoFlowTest, PressesWhileTheMultiplierVideoIsOpenNeitherSkipItNorAskForAnother) {
    WinLevel();
    // The presses cover 14.6 to 15.6 s, on both sides of the video's end at about 15 s. Collect
    // follows at 16.5 s, after the multiplied amount has been shown.
    Strings script = With(With(WinScript(), {Press(10, "DoubleCollectButton")}), EveryFrame(14.6, 15.6, "DoubleCollectButton"));
    Json next = Run(19, "finish", With(script, {Press(16.5, "CollectButton")}));
    EXPECT_EQ(Info("Analytics: TrackAdStart RewardScreen"), 1) << "one video for the screen";
    EXPECT_EQ(Info("Analytics: TrackAdSkipped RewardScreen"), 0);
    EXPECT_EQ(Info("Player - Finish level:1 keys:0 multiplied True"), 1);
    EXPECT_EQ(next["profile"]["Money"], 30);
    // The reward is checked in the saved profile as well as in the running game's state.
    EXPECT_EQ(Prefs()["Money"], 30);
}

TEST_F(VideoFlowTest, PressesWhileTheReviveVideoIsOpenNeitherSkipItNorReloadTheLevel) {
    DeathLevel();
    // Here the video ends at about 9.5 s, so the presses from 9 to 10 s again surround that
    // moment.
    Strings script = With(With(DeathScript(), {Press(4.5, "ContinueButton")}), EveryFrame(9.0, 10.0, "ContinueButton"));
    Json revived = Run(10.5, "finish", script);
    EXPECT_EQ(Info("Analytics: TrackAdStart ReviveButton"), 1);
    EXPECT_EQ(Info("Analytics: TrackAdSkipped ReviveButton"), 0);
    EXPECT_FALSE(Has(revived["screens"], "RestartController")) << revived["screens"].dump();
    EXPECT_EQ(revived["vantor"]["hp"], revived["vantor"]["totalHp"]) << "revived where it fell";
    // A reload would have logged a second start.
    EXPECT_EQ(Info("Analytics: TrackLevelStarted 1"), 1) << "the same attempt, not a reload";
}

TEST_F(VideoFlowTest, DeclineAndTheDisplaysRestartInOneFrameLoadTheLevelOnce) {
    DeathLevel();
    // The decline button stays hidden for the panel's first three seconds, so with the panel up by
    // 4 s it can be pressed at 7.5 s. Both presses carry the same time and ask for the same
    // reload.
    Json next = Run(8.5, "none", With(DeathScript(), {Press(7.5, "NoThanksButton"), Press(7.5, "RestartLevelButton")}));
    // Two loads would leave the level in this list twice.
    EXPECT_EQ(next["scenes"], (Json{"GameEnterScene", "1"})) << "one copy of the level";
    EXPECT_EQ(next["screens"], Json::array({"MainMenuUi"}));
    EXPECT_EQ(next["profile"]["Level"], 1);
}

// Two of the win screen's buttons in one frame: the first press takes the screen.
struct TwoPresses {
    const char* name;
    const char* first;
    // The button that must be refused, although it was on the screen when the frame began.
    const char* second;
    double seconds;
    // Money and level expected in the profile at the end, and the number of videos started,
    // multiplier and replay together.
    int money, level, videos;
    const char* finishLine;  // "" when the level is not collected
};
void PrintTo(const TwoPresses& c, std::ostream* os) { *os << c.name; }

class TwoPressesTest : public VideoFlowTest, public ::testing::WithParamInterface<TwoPresses> {};

TEST_P(TwoPressesTest, TheFirstTakesTheScreenAndTheOtherIsLocked) {
    const TwoPresses& c = GetParam();
    WinLevel();
    Json s = Run(c.seconds, "finish", With(WinScript(), {Press(10, c.first), Press(10, c.second)}));
    EXPECT_EQ(LogCount("error", std::string("Input script line 9: no active, interactable button named '") + c.second + "'"), 1);
    EXPECT_EQ(s["profile"]["Money"], c.money);
    EXPECT_EQ(s["profile"]["Level"], c.level);
    EXPECT_EQ(Prefs().value("Money", 0), c.money);
    EXPECT_EQ(Prefs().value("Level", 0), c.level);
    // The two counts are added because a row may start either kind of video; two videos at once
    // would show as 2.
    EXPECT_EQ(Info("Analytics: TrackAdStart RewardScreen") + Info("Analytics: TrackAdStart ReplayButton"), c.videos);
    if (*c.finishLine) EXPECT_EQ(Info(c.finishLine), 1);
    else EXPECT_EQ(Info("Player - Finish level:1 keys:0 multiplied False"), 0);
}

// The multiplier row stops at 15.5 s, after the video but with nothing collected: the refused
// Collect must not take effect later, so money stays 0 and the level 1. The other rows run to 17
// s, which leaves time for the next level or the replay to load.
INSTANTIATE_TEST_SUITE_P(
    Table, TwoPressesTest,
    ::testing::Values(TwoPresses{"CollectThenReplay", "CollectButton", "ReplayButton", 17, 10, 2, 0,
                                 "Player - Finish level:1 keys:0 multiplied False"},
                      TwoPresses{"ReplayThenCollect", "ReplayButton", "CollectButton", 17, 0, 1, 1, ""},
                      TwoPresses{"CollectThenMultiplier", "CollectButton", "DoubleCollectButton", 17, 10, 2, 0,
                                 "Player - Finish level:1 keys:0 multiplied False"},
                      TwoPresses{"MultiplierThenCollect", "DoubleCollectButton", "CollectButton", 15.5, 0, 1, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoFlowTest, ALevelWonAfterADeathAndAReviveIsNotFinishedUnhurt) {
    DeathLevel();
    Strings script = With(DeathScript(), {Press(4.5, "ContinueButton"), TapNode(9.7, "Enemy_0"), TapNode(10.2, "Enemy_0")});
    Json won = Run(16, "finish", script);
    ASSERT_TRUE(Has(won["screens"], "WinScreen")) << won.dump();
    // The revive refills the hit points, so they cannot tell whether the Vantor was ever hurt. The
    // level's own WasVantorHit flag has to outlast the revive.
    EXPECT_EQ(won["vantor"]["hp"], won["vantor"]["totalHp"]) << "full hit points again after the revive";
    EXPECT_EQ(won["level"]["WasVantorHit"], true);
}

// ---- premium skins ----

struct PremiumVideo {
    const char* name;
    const char* mode;
    // How many videos are counted for prem_ninja in the profile before the run and after it.
    int before, after;
    const char* worn;  // the active skin afterwards, on the next Vantor too
    // The log line that must appear once for the way this video ended.
    const char* outcome;
};
void PrintTo(const PremiumVideo& c, std::ostream* os) { *os << c.name; }

class PremiumVideoTest : public VideoFlowTest, public ::testing::WithParamInterface<PremiumVideo> {};

// prem_ninja takes three videos.
TEST_P(PremiumVideoTest, TheRowsVideoButtonCountsOnlyAFinishedVideo) {
    const PremiumVideo& c = GetParam();
    // These cases need the shop's real skins and not the one-guard level.
    assets = flowtest::RealAssets();
    // The profile keeps the counters as a string of JSON inside the JSON profile, which is why
    // they are dumped on the way in and parsed again on the way out.
    Json counters = Json::array({{{"Id", "prem_ninja"}, {"Counter", c.before}}});
    // The video is asked for at 2.5 s, after it is ready at 2 s, and ends at about 7.5 s. Only
    // then is the screen closed, at 8 s, and the level started, so that the new Vantor is created
    // with the final choice of skin.
    Strings script{Press(0.3, "OpenUpgradeScreenButton"), Press(0.5, "PremiumTabButton"),
                   Press(2.5, "SkinContainer/prem_ninja/Button"), Press(8, "CloseUpgradeScreenButton"),
                   Press(8.3, "StartButton")};
    Json s = Run(9, c.mode, script, {{"PremiumSkins", counters.dump()}});
    Json p = Prefs();
    EXPECT_EQ(Json::parse(p["PremiumSkins"].get<std::string>()), Json::array({{{"Id", "prem_ninja"}, {"Counter", c.after}}}));
    // Reaching the third video unlocks the skin; the profile's list of owned skins must agree,
    // holding it in that case and lacking it otherwise.
    bool unlocked = c.after == 3;
    EXPECT_EQ(p["Skins"].get<std::string>().find("prem_ninja") != std::string::npos, unlocked) << p["Skins"];
    EXPECT_EQ(p["ActiveSkin"], c.worn);
    ASSERT_TRUE(s.contains("vantor")) << s.dump();
    EXPECT_EQ(s["vantor"]["skin"], c.worn);
    EXPECT_EQ(Info("Analytics: TrackAdStart PremiumSkin"), 1);
    EXPECT_EQ(Info(c.outcome), 1);
}

// The skipped row starts from 2 on purpose: if the skip were counted, the counter would reach 3
// and unlock the skin, so the mistake would show in the counter, the owned skins and the worn one.
INSTANTIATE_TEST_SUITE_P(Table, PremiumVideoTest,
                         ::testing::Values(PremiumVideo{"FinishedCounts", "finish", 0, 1, "reg_standard_male",
                                                        "Analytics: TrackAdCompleted PremiumSkin"},
                                           PremiumVideo{"FinishedLastUnlocksAndWears", "finish", 2, 3, "prem_ninja",
                                                        "Analytics: TrackAdCompleted PremiumSkin"},
                                           PremiumVideo{"SkippedChangesNothing", "skip", 2, 2, "reg_standard_male",
                                                        "Analytics: TrackAdSkipped PremiumSkin"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
