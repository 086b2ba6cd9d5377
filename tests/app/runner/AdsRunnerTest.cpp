// Rewarded videos, the banner and the analytics outboxes end to end: the real binary, an
// input script, --ads, then the log, the state file, the profile and the outboxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerSupport.h"

namespace {

using namespace runnertest;
using flowtest::CopyAssets;
using flowtest::PatchJson;
using Strings = std::vector<std::string>;

const char* kWatch = R"({"t":3,"press":"WatchAdButton"})";

class AdsRunnerTest : public RunnerTest {
protected:
    // Consent is already given, so a run opens on the main menu and a script can press its buttons
    // at once. A test that needs another profile calls SetPrefs again before it plays.
    void SetUp() override { SetPrefs({{"consent_agree", 1}, {"Level", 1}}); }
    // The lines of an outbox: [event, fields] each.
    Json Outbox(const char* file) const {
        // Starts as an array, not null, so an outbox without lines equals Json::array() in the
        // comparisons below.
        Json out = Json::array();
        for (auto& line : Lines(ReadText(data / file))) {
            if (line.empty()) continue;
            Json j = Json::parse(line);
            out.push_back({j["event"], j["fields"]});
        }
        return out;
    }
    // Names in the order they were sent; an empty only keeps every event. An "ad" event is listed
    // by its action instead, so ["ad", {"action":"Show"}] gives "Show".
    Strings EventNames(const char* file, const std::string& only = "") const {
        Strings out;
        for (auto& e : Outbox(file))
            if (only.empty() || e[0] == only) out.push_back(e[0] == "ad" ? e[1]["action"] : e[0]);
        return out;
    }
    // Position of the first log line that equals text exactly, or -1 if there is none. As -1 sorts
    // before every real line, an order check on two positions needs a count check that the earlier
    // line exists.
    int IndexOf(const std::string& text) const {
        auto lines = LogLines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
    // The assets with the service settings edited.
    fs::path Services(const std::function<void(Json&)>& edit) {
        // Edits go to a copy in the test's own directory, so the real assets stay as they are; the
        // run sees the change only if the returned path is passed as --assets.
        fs::path assets = CopyAssets(dir / "assets");
        PatchJson(assets / "Settings" / "Services.json", edit);
        return assets;
    }
};

// One --ads mode and what must follow from it: the outcome's log line and how often it appears,
// the gems paid, every event in the engine outbox, and only the ad actions in the GA outbox.
struct VideoCase {
    const char* mode;
    const char* outcomeLog;
    int outcomeLines;
    int paid;
    Strings engineEvents;
    Strings gaAdActions;
};
// googletest finds this by its name and argument type and prints the mode for a failed case
// instead of the struct's raw bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.mode; }

class VideoOutcomeRunTest : public AdsRunnerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOutcomeRunTest, OneStartOneOutcomeAndTheServicesEvents) {
    const VideoCase& c = GetParam();
    // Ten seconds leave room for the whole video: pressed at 3, it ends at about 8.
    RunResult r = PlayScript(10, {kWatch}, {"--ads", c.mode});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(LogCount("info", "Analytics: TrackAdStart AdButton"), 1);
    // All three outcomes are summed, and the sum must equal the count of the expected one. That
    // leaves no room for a second, different outcome.
    int outcomes = 0;
    for (const char* o : {"Analytics: TrackAdCompleted AdButton", "Analytics: TrackAdSkipped AdButton",
                          "Analytics: TrackAdFailed AdButton"})
        outcomes += LogCount("info", o);
    EXPECT_EQ(outcomes, c.outcomeLines) << "the fan-out's line, plus one from each sink for a failure";
    EXPECT_EQ(LogCount("info", c.outcomeLog), c.outcomeLines);
    // Both lines are known to exist from the counts above, so this compares real positions.
    EXPECT_LT(IndexOf("Analytics: TrackAdStart AdButton"), IndexOf(c.outcomeLog));
    // The default of 0 covers a profile in which no money was ever saved.
    EXPECT_EQ(Prefs().value("Money", 0), c.paid);
    if (c.paid) {
        EXPECT_LT(IndexOf(c.outcomeLog), IndexOf("Analytics: TrackGemAdWatched 37")) << "reported before paying";
    }
    // The full list in order, so an extra or repeated event fails too.
    EXPECT_EQ(EventNames("analytics-engine.jsonl"), c.engineEvents);
    EXPECT_EQ(EventNames("analytics-ga.jsonl", "ad"), c.gaAdActions);
    for (auto& e : Outbox("analytics-ga.jsonl"))
        if (e[0] == "ad") {
            EXPECT_EQ(e[1]["adSdkName"], "ironsource");
            EXPECT_EQ(e[1]["adPlacement"], "AdButton");
        }
}

// Only a finished video pays, 37 gems at this level. A failed one is logged three times, by the
// fan-out and by each of the two sinks, yet the engine outbox keeps just its start and the GA
// outbox gets no ad event.
INSTANTIATE_TEST_SUITE_P(
    Table, VideoOutcomeRunTest,
    ::testing::Values(VideoCase{"finish", "Analytics: TrackAdCompleted AdButton", 1, 37,
                                {"ad_start", "ad_complete", "item_acquired"}, {"Show", "RewardReceived"}},
                      VideoCase{"skip", "Analytics: TrackAdSkipped AdButton", 1, 0, {"ad_start", "ad_skip"}, {"Show"}},
                      VideoCase{"fail", "Analytics: TrackAdFailed AdButton", 3, 0, {"ad_start"}, {}}),
    [](const auto& info) { return std::string(info.param.mode); });

TEST_F(AdsRunnerTest, AFailedShowIsLoggedWithItsCode) {
    ASSERT_EQ(PlayScript(5, {kWatch}, {"--ads", "fail"}).exit, 0);
    EXPECT_EQ(LogCount("info", "IronSource - RewardedVideoAdShowFailedEvent error code: 520 desc: The video could not be played"),
              1);
}

TEST_F(AdsRunnerTest, AVideoCoversThePausedGameForItsLength) {
    // The run stops in the middle of the video: pressed at 3 and cut at 5.5, it has 5 - 2.5 = 2.5
    // seconds left. The press at 4 falls under the video and must be dropped.
    ASSERT_EQ(PlayScript(5.5, {kWatch, R"({"t":4,"press":"StartButton"})"}).exit, 0);
    Json s = State();
    EXPECT_EQ(s["ads"]["videoInProgress"], "AdButton");
    ASSERT_TRUE(s["ads"]["videoShowing"].is_object());
    EXPECT_NEAR(s["ads"]["videoShowing"]["secondsLeft"].get<double>(), 2.5, 0.05);
    EXPECT_EQ(s["buttons"], Json::array()) << "nothing to press under the video";
    EXPECT_NEAR(s["time"].get<double>(), 3.0, 0.02) << "the world stood still from the press on";
    EXPECT_EQ(LogCount("error", "Input script line 2: a video covers the game; input dropped"), 1);
    EXPECT_EQ(Outbox("social.jsonl").size(), 1u) << "paused, not yet resumed";

    // Same data directory as the run before, so social.jsonl goes on growing: one activation from
    // the first run, then a start and a resume from this one, makes 3.
    ASSERT_EQ(PlayScript(10, {kWatch}).exit, 0);
    s = State();
    EXPECT_TRUE(s["ads"]["videoInProgress"].is_null());
    EXPECT_TRUE(s["ads"]["videoShowing"].is_null());
    EXPECT_NEAR(s["time"].get<double>(), 5.0, 0.05) << "ten seconds less the video's five";
    EXPECT_EQ(Outbox("social.jsonl").size(), 3u) << "one activation per start and per resume";
}

TEST_F(AdsRunnerTest, StateListsButtonsAndAds) {
    struct Case {
        const char* mode;
        bool available;
    } cases[] = {{"finish", true}, {"none", false}};
    // The banner is expected in both modes: having no video to show must not take it away.
    for (const Case& c : cases) {
        ASSERT_EQ(PlayScript(3, {}, {"--ads", c.mode}).exit, 0);
        Json s = State();
        EXPECT_EQ(s["ads"]["videoAvailable"], c.available) << c.mode;
        EXPECT_EQ(s["ads"]["bannerShown"], true) << c.mode;
        Strings buttons = s["buttons"].get<Strings>();
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), "StartButton"), buttons.end()) << c.mode;
        // The button has to be listed exactly when a video is available.
        EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "WatchAdButton") != buttons.end(), c.available) << c.mode;
    }
    // A press on a button that is not there is logged as an error, but the run goes on and still
    // exits with 0.
    ASSERT_EQ(PlayScript(5, {kWatch}, {"--ads", "none"}).exit, 0);
    EXPECT_EQ(LogCount("error", "Input script line 1: no active, interactable button named 'WatchAdButton'"), 1);
}

// Every regular skin bought: the gem video would pay 0, so it is not offered, video or not.
TEST_F(AdsRunnerTest, GemVideoIsNotOfferedOnceItWouldPayNothing) {
    // Counted from the shipped settings, so the test still holds when skins are added or removed.
    int ladder = static_cast<int>(
        flowtest::ReadJson(flowtest::RealAssets() / "Settings" / "GameSettings.json")["Skins"]["RegularSkinsUnlockCosts"].size());
    // A skin level equal to the number of costs means there is no next skin to buy. The 7 gems are
    // there to show that nothing is paid.
    SetPrefs({{"consent_agree", 1}, {"Level", 3}, {"Money", 7}, {"SkinUpgradeLevel", ladder}});
    ASSERT_EQ(PlayScript(5, {kWatch}, {"--ads", "finish"}).exit, 0);
    Json s = State();
    // A video is ready, so the missing button comes from the payout and not from the supply of
    // ads.
    EXPECT_EQ(s["ads"]["videoAvailable"], true);
    Strings buttons = s["buttons"].get<Strings>();
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "WatchAdButton"), buttons.end());
    EXPECT_EQ(LogCount("error", "Input script line 1: no active, interactable button named 'WatchAdButton'"), 1);
    EXPECT_EQ(LogCount("info", "Analytics: TrackAdStart AdButton"), 0);
    EXPECT_EQ(Prefs()["Money"], 7);
}

TEST_F(AdsRunnerTest, LevelReportsCarryTheAbsoluteLevel) {
    int levels = static_cast<int>(flowtest::ReadJson(flowtest::RealAssets() / "Settings" / "GameSettings.json")["Levels"]["Levels"].size());
    SetPrefs({{"consent_agree", 1}, {"Level", 3}, {"Prestige", 1}});
    ASSERT_EQ(PlayScript(2, {R"({"t":0.5,"press":"StartButton"})"}).exit, 0);
    // One prestige adds a full round of levels to the profile's Level; with 20 levels in the
    // settings it would be 3 + 20 = 23.
    int absolute = 3 + levels;
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted " + std::to_string(absolute)), 1);
    // The whole outbox is compared, so the start must be its only event. This sink sends the level
    // as a string, the engine sink below as a number.
    EXPECT_EQ(Outbox("analytics-ga.jsonl"),
              Json::array({Json::array({"progression", {{"progression01", std::to_string(absolute)}, {"status", "Start"}}})}));
    EXPECT_EQ(Outbox("analytics-engine.jsonl"), Json::array({Json::array({"level_start", {{"level_index", absolute}}})}));
}

TEST_F(AdsRunnerTest, WithoutUseBannerTheMenuShowsNoBanner) {
    // Only the display is switched off: the banner still loads, as the log count below shows.
    fs::path assets = Services([](Json& j) { j["useBanner"] = false; });
    ASSERT_EQ(Play(1, {"--assets", assets.string()}).exit, 0);
    EXPECT_EQ(State()["ads"]["bannerShown"], false);
    EXPECT_EQ(State()["screens"], Json::array({"MainMenuUi"}));
    EXPECT_EQ(LogCount("info", "IronSource - BannerAdLoadedEvent"), 1) << "loaded all the same";
}

TEST_F(AdsRunnerTest, WithoutAnAppKeyNoVideoLoadsAndTheGamePlaysOn) {
    fs::path assets = Services([](Json& j) { j.erase("ironSourceAppId"); });
    // Leaving out the key must not stop the run: the error is logged once, no video is available,
    // and the level still starts.
    ASSERT_EQ(PlayScript(5, {R"({"t":4,"press":"StartButton"})"}, {"--assets", assets.string()}).exit, 0);
    EXPECT_EQ(LogCount("error", "Mediation - init failed: no app key; no ads will load"), 1);
    EXPECT_EQ(State()["ads"]["videoAvailable"], false);
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted 1"), 1);
}

TEST_F(AdsRunnerTest, TheAppKeyIsWrittenNowhere) {
    // A made-up value, distinctive enough that finding it in a file can only mean the key was
    // written there.
    const std::string key = "k3y-vantor-test-8c1e77";
    fs::path assets = Services([&](Json& j) { j["ironSourceAppId"] = key; });
    ASSERT_EQ(PlayScript(10, {kWatch}, {"--assets", assets.string()}).exit, 0);
    // Guards the search below: without a paid video the key might never have been used, and
    // finding no trace of it would prove nothing.
    EXPECT_EQ(Prefs().value("Money", 0), 37) << "the key worked";
    std::vector<fs::path> files{log, state};
    // Searches whatever the run left in the data directory, at any depth, so a new output file is
    // covered without being named here.
    for (auto& f : fs::recursive_directory_iterator(data)) files.push_back(f.path());
    for (auto& f : files) {
        if (!fs::is_regular_file(f)) continue;
        EXPECT_EQ(ReadText(f).find(key), std::string::npos) << f;
    }
}

TEST_F(AdsRunnerTest, AnEmptySinkListLogsEveryReportAndSendsNothing) {
    fs::path assets = Services([](Json& j) { j["trackers"] = Json::array(); });
    // Start is pressed at 9, after the video has ended at about 8; any earlier and the press would
    // be dropped.
    ASSERT_EQ(PlayScript(10, {kWatch, R"({"t":9,"press":"StartButton"})"}, {"--assets", assets.string()}).exit, 0);
    // One line each, written by the fan-out itself, so the log does not depend on any sink being
    // listed.
    for (const char* line : {"Analytics: TrackAdStart AdButton", "Analytics: TrackAdCompleted AdButton",
                             "Analytics: TrackGemAdWatched 37", "Analytics: TrackLevelStarted 1"})
        EXPECT_EQ(LogCount("info", line), 1) << line;
    EXPECT_EQ(Outbox("analytics-ga.jsonl"), Json::array());
    EXPECT_EQ(Outbox("analytics-engine.jsonl"), Json::array());
}

TEST_F(AdsRunnerTest, BadServiceSettingsStopStartUpNamingTheField) {
    // A known name comes first, so the check has to read past it to reach the bad one.
    fs::path assets = Services([](Json& j) { j["trackers"] = Json::array({"GAAnTracker", "Mixpanel"}); });
    RunResult r = Play(1, {"--assets", assets.string()});
    // Start-up must stop with exit code 2, and the message must name both the field and the value
    // it refused.
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("trackers"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Mixpanel"), std::string::npos) << r.err;
}

}  // namespace
