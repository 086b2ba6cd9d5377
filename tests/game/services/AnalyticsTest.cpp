// The analytics fan-out, its two sinks over the simulated services, and the social starter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OutboxSupport.h"
#include "RecordingSink.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/AnTracker.h"
#include "game/services/EngineAnTracker.h"
#include "game/services/Facebook.h"
#include "game/services/GAAnTracker.h"
#include "sdk/analytics/SimulatedEngineAnalytics.h"
#include "sdk/analytics/SimulatedGameAnalytics.h"
#include "sdk/social/SimulatedSocial.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using namespace Vantor;
using nlohmann::json;
using servicestest::Events;
using servicestest::RecordingSink;
using Strings = std::vector<std::string>;

// Fixture holding a world and both simulated services, which write into one folder. Members are
// built in declaration order, so dir must stay above ga and eng, which take it in their
// initialisers. The sinks keep plain pointers to ga and eng, so both must outlive any tracker that
// uses them.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so entries left by an earlier test would
        // otherwise show up in Logs().
        engine::Log::Clear();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // The world owns the tracker and its sinks, so it goes first, while the services they
        // point at and the folder still exist.
        world.reset();
        fs::remove_all(dir);
    }
    // Puts the given sinks into a tracker and hands it to a new root node. The sinks are set
    // before AddComponent, so they are in place whenever the tracker starts. The returned pointer
    // is only borrowed: the node owns the tracker, and it dies with the world.
    AnTracker* MakeTracker(std::vector<std::unique_ptr<AnTrackerImplementation>> sinks) {
        auto tracker = std::make_unique<AnTracker>();
        tracker->trackers = std::move(sinks);
        return static_cast<AnTracker*>(world->ActiveScene().CreateRoot("AnTracker")->AddComponent(std::move(tracker)));
    }
    // The fan-out over both real sinks, writing to this test's folder, started.
    AnTracker* MakeServiceTracker() {
        std::vector<std::unique_ptr<AnTrackerImplementation>> sinks;
        sinks.push_back(std::make_unique<GAAnTracker>(&ga));
        sinks.push_back(std::make_unique<EngineAnTracker>(&eng));
        AnTracker* tracker = MakeTracker(std::move(sinks));
        // One frame lets the tracker initialise its sinks. Without it the GameAnalytics sink would
        // still drop what it is given, and the outbox checks would find nothing.
        world->Step(1.0f / 60);
        return tracker;
    }
    Strings Logs() const {
        Strings out;
        for (auto& e : engine::Log::Entries()) out.push_back(e.text);
        return out;
    }

    fs::path dir = vantor::test::FreshTestDir("vantor_analytics");
    // Both clocks stand still at zero. The tests never see the time, since Events keeps just the
    // name and fields of a line.
    sdk::SimulatedGameAnalytics ga{dir, [] { return 0.0; }};
    sdk::SimulatedEngineAnalytics eng{dir, [] { return 0.0; }};
    std::unique_ptr<engine::World> world;
};

// One report in three forms: the line the fan-out logs, the call that makes it, and the text a
// RecordingSink notes for it, without the sink's name in front. The log line is also the key by
// which SinkOutboxTest finds the call.
struct Report {
    const char* log;
    std::function<void(AnTracker&)> call;
    const char* sinkCall;
};

// The list is static because SinkOutboxTest keeps a pointer into it after its search loop. The log
// line and the sink call may differ in detail: a claimed quest is logged as its reward alone, 60,
// while the sinks also get the id kill_10.
const std::vector<Report>& Reports() {
    static const std::vector<Report> reports{
        {"Analytics: TrackLevelComplete 23", [](AnTracker& t) { t.TrackLevelComplete(23); }, "TrackLevelComplete(23)"},
        {"Analytics: TrackLevelFailed 4", [](AnTracker& t) { t.TrackLevelFailed(4); }, "TrackLevelFailed(4)"},
        {"Analytics: TrackLevelStarted 0", [](AnTracker& t) { t.TrackLevelStarted(0); }, "TrackLevelStarted(0)"},
        {"Analytics: TutorialFinished", [](AnTracker& t) { t.TutorialFinished(); }, "TutorialFinished()"},
        {"Analytics: TrackAdOffer RewardScreen", [](AnTracker& t) { t.TrackAdOffer("RewardScreen"); },
         "TrackAdOffer(RewardScreen)"},
        {"Analytics: TrackAdStart Quest", [](AnTracker& t) { t.TrackAdStart("Quest"); }, "TrackAdStart(Quest)"},
        {"Analytics: TrackAdCompleted Quest", [](AnTracker& t) { t.TrackAdCompleted("Quest"); },
         "TrackAdCompleted(Quest)"},
        {"Analytics: TrackAdSkipped AdButton", [](AnTracker& t) { t.TrackAdSkipped("AdButton"); },
         "TrackAdSkipped(AdButton)"},
        {"Analytics: TrackAdFailed PremiumSkin", [](AnTracker& t) { t.TrackAdFailed("PremiumSkin"); },
         "TrackAdFailed(PremiumSkin)"},
        {"Analytics: TrackRandomSkinUnlocked reg_ninja 150",
         [](AnTracker& t) { t.TrackRandomSkinUnlocked("reg_ninja", 150); }, "TrackRandomSkinUnlocked(reg_ninja,150)"},
        {"Analytics: TrackGemAdWatched 37", [](AnTracker& t) { t.TrackGemAdWatched(37); }, "TrackGemAdWatched(37)"},
        {"Analytics: TrackQuestClaimed 60", [](AnTracker& t) { t.TrackQuestClaimed("kill_10", 60); },
         "TrackQuestClaimed(kill_10,60)"},
    };
    return reports;
}

TEST_F(AnalyticsTest, EachReportIsLoggedThenHandedToEverySinkInListOrder) {
    auto calls = std::make_shared<Strings>();
    std::vector<std::unique_ptr<AnTrackerImplementation>> sinks;
    sinks.push_back(std::make_unique<RecordingSink>(calls, "first"));
    sinks.push_back(std::make_unique<RecordingSink>(calls, "second"));
    AnTracker* tracker = MakeTracker(std::move(sinks));
    for (const Report& r : Reports()) {
        // Both records are emptied for each report, so each comparison covers one call alone. For
        // TrackLevelFailed(4) the shared list must then hold first:TrackLevelFailed(4) followed by
        // second:TrackLevelFailed(4). The world is never stepped here, so no Initialize() entry
        // gets in between.
        calls->clear();
        engine::Log::Clear();
        r.call(*tracker);
        EXPECT_EQ(Logs(), Strings{r.log});
        EXPECT_EQ(*calls, (Strings{std::string("first:") + r.sinkCall, std::string("second:") + r.sinkCall}));
    }
}

TEST_F(AnalyticsTest, AnEmptySinkListStillLogsEveryReport) {
    AnTracker* tracker = MakeTracker({});
    Strings expected;
    for (const Report& r : Reports()) {
        r.call(*tracker);
        expected.push_back(r.log);
    }
    // Runs the tracker's start with no sinks, which must neither fail nor add a log line to those
    // expected.
    world->Step(1.0f / 60);
    EXPECT_EQ(Logs(), expected);
}

TEST_F(AnalyticsTest, SinksAreInitialisedOnceWhenTheFanOutFirstRuns) {
    auto calls = std::make_shared<Strings>();
    std::vector<std::unique_ptr<AnTrackerImplementation>> sinks;
    sinks.push_back(std::make_unique<RecordingSink>(calls, "a"));
    sinks.push_back(std::make_unique<RecordingSink>(calls, "b"));
    AnTracker* tracker = MakeTracker(std::move(sinks));
    // Adding the component does not initialise the sinks yet; that waits for the first step.
    EXPECT_TRUE(calls->empty());
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);
    // Switching the node off and on again must not count as a new start, so the list still holds
    // one Initialize() for each sink after four steps in total.
    tracker->node().SetActive(false);
    tracker->node().SetActive(true);
    world->Step(1.0f / 60);
    EXPECT_EQ(*calls, (Strings{"a:Initialize()", "b:Initialize()"}));
}

// What each report puts into the two services' outboxes.
struct Sent {
    // Must equal the log text of an entry in Reports() exactly, since that is how the call to make
    // is looked up.
    const char* report;
    json ga;
    json engine;
};
// GoogleTest finds this by argument-dependent lookup and prints the report's text in failures
// instead of the raw bytes of the struct.
void PrintTo(const Sent& c, std::ostream* os) { *os << c.report; }

class SinkOutboxTest : public AnalyticsTest, public ::testing::WithParamInterface<Sent> {};

TEST_P(SinkOutboxTest, SendsExactlyTheServicesEvents) {
    const Sent& c = GetParam();
    AnTracker* tracker = MakeServiceTracker();
    const Report* report = nullptr;
    for (const Report& r : Reports())
        if (std::string(r.log) == c.report) report = &r;
    // A row whose text matches no report stops here, before the null pointer is used.
    ASSERT_TRUE(report);
    engine::Log::Clear();
    report->call(*tracker);
    // Whole arrays are compared, so a missing, extra or reordered event fails. A file that was
    // never created reads as an empty array, which lets rows with Lines({}) pass whether or not
    // the service made its file.
    EXPECT_EQ(Events(dir / "analytics-ga.jsonl"), c.ga);
    EXPECT_EQ(Events(dir / "analytics-engine.jsonl"), c.engine);
}

// One line as Events gives it: the event's name and its fields.
json E(const char* name, json fields) { return json::array({name, std::move(fields)}); }
// Appends one by one on purpose. The json library turns a braced list into an object when every
// element is a two-element array starting with a string, and that is just what E returns, so two
// "ad" lines would collapse into one key.
json Lines(std::initializer_list<json> lines) {
    json out = json::array();
    for (const json& l : lines) out.push_back(l);
    return out;
}
// An ad event as the GameAnalytics outbox holds it; only the action and the placement vary between
// the rows.
json Ad(const char* action, const char* place) {
    return E("ad", {{"action", action}, {"adType", "RewardedVideo"}, {"adSdkName", "ironsource"}, {"adPlacement", place}});
}
// An ad event as the engine outbox holds it, where the event's name tells the step and the fields
// are otherwise alike.
json Std(const char* name, const char* place) { return E(name, {{"rewarded", true}, {"placement_id", place}}); }

// Each row sets the two services side by side for one report. The level is text for GameAnalytics,
// "23", but a number for the engine service, 23. A completed video gives GameAnalytics two events,
// Show then RewardReceived, a skipped one gives Show alone, and a failed one sends nothing to
// either.
INSTANTIATE_TEST_SUITE_P(
    Table, SinkOutboxTest,
    ::testing::Values(
        Sent{"Analytics: TrackLevelComplete 23", Lines({E("progression", {{"status", "Complete"}, {"progression01", "23"}})}),
             Lines({E("level_complete", {{"level_index", 23}})})},
        Sent{"Analytics: TrackLevelFailed 4", Lines({E("progression", {{"status", "Fail"}, {"progression01", "4"}})}),
             Lines({E("level_fail", {{"level_index", 4}})})},
        Sent{"Analytics: TrackLevelStarted 0", Lines({E("progression", {{"status", "Start"}, {"progression01", "0"}})}),
             Lines({E("level_start", {{"level_index", 0}})})},
        Sent{"Analytics: TutorialFinished", Lines({}), Lines({E("tutorial_complete", json::object())})},
        Sent{"Analytics: TrackAdOffer RewardScreen", Lines({}), Lines({Std("ad_offer", "RewardScreen")})},
        Sent{"Analytics: TrackAdStart Quest", Lines({}), Lines({Std("ad_start", "Quest")})},
        Sent{"Analytics: TrackAdCompleted Quest", Lines({Ad("Show", "Quest"), Ad("RewardReceived", "Quest")}),
             Lines({Std("ad_complete", "Quest")})},
        Sent{"Analytics: TrackAdSkipped AdButton", Lines({Ad("Show", "AdButton")}), Lines({Std("ad_skip", "AdButton")})},
        Sent{"Analytics: TrackAdFailed PremiumSkin", Lines({}), Lines({})},
        Sent{"Analytics: TrackRandomSkinUnlocked reg_ninja 150",
             Lines({E("resource", {{"flowType", "Sink"},
                                   {"currency", "gem"},
                                   {"amount", 150.0},
                                   {"itemType", "skin"},
                                   {"itemId", "reg_ninja"}})}),
             Lines({E("item_spent", {{"currency_type", "soft"},
                                     {"transaction_context", "random_skins"},
                                     {"amount", 150.0},
                                     {"item_id", "reg_ninja"},
                                     {"item_type", "skin"}})})},
        Sent{"Analytics: TrackGemAdWatched 37",
             Lines({E("resource", {{"flowType", "Source"},
                                   {"currency", "gem"},
                                   {"amount", 37.0},
                                   {"itemType", "ad"},
                                   {"itemId", "gem_ad"}})}),
             Lines({E("item_acquired", {{"currency_type", "soft"},
                                        {"transaction_context", "random_skins"},
                                        {"amount", 37.0},
                                        {"item_id", "gem"}})})},
        Sent{"Analytics: TrackQuestClaimed 60",
             Lines({E("resource", {{"flowType", "Source"},
                                   {"currency", "gem"},
                                   {"amount", 60.0},
                                   {"itemType", "quest"},
                                   {"itemId", "kill_10"}})}),
             Lines({E("item_acquired", {{"currency_type", "soft"},
                                        {"transaction_context", "quests"},
                                        {"amount", 60.0},
                                        {"item_id", "gem"}})})}),
    [](const auto& info) {
        // GoogleTest wants a unique suffix of letters, digits and underscores, so the report is
        // cut down to its operation: "Analytics: TrackLevelComplete 23" becomes
        // "TrackLevelComplete".
        std::string name = info.param.report;
        name = name.substr(std::string("Analytics: ").size());
        // For TutorialFinished there is no space to find; find then gives npos and substr keeps
        // the whole name.
        return name.substr(0, name.find(' '));
    });

TEST_F(AnalyticsTest, AFailedVideoSendsNothingAndEachSinkLogsIt) {
    AnTracker* tracker = MakeServiceTracker();
    tracker->TrackAdFailed("ReviveButton");
    // Three equal lines: one from the fan-out itself and one from each of the two sinks. The log
    // is not cleared after the start, so this also shows that starting logs nothing.
    EXPECT_EQ(Logs(), Strings(3, "Analytics: TrackAdFailed ReviveButton"));
    EXPECT_EQ(Events(dir / "analytics-ga.jsonl"), json::array());
    EXPECT_EQ(Events(dir / "analytics-engine.jsonl"), json::array());
}

TEST_F(AnalyticsTest, FailedShowReportsByAdType) {
    GAAnTracker gaSink(&ga);
    EngineAnTracker engineSink(&eng);
    // The sinks are used without a tracker here, so nobody else calls Initialize, and the
    // GameAnalytics one would send nothing without it.
    gaSink.Initialize();
    // The cast makes a value outside the three named types, which must be sent as "Undefined"
    // rather than dropped.
    for (AdType t : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner, static_cast<AdType>(9)}) {
        gaSink.TrackAdFailedToShow(t, "Quest");
        engineSink.TrackAdFailedToShow(t, "Quest");
    }
    json types = json::array();
    for (auto& e : Events(dir / "analytics-ga.jsonl")) {
        EXPECT_EQ(e[1]["action"], "FailedShow");
        types.push_back(e[1]["adType"]);
    }
    EXPECT_EQ(types, json({"RewardedVideo", "Interstitial", "Banner", "Undefined"}));
    // Passes when the engine file is absent as well as when it exists without events.
    EXPECT_FALSE(fs::exists(dir / "analytics-engine.jsonl") && !Events(dir / "analytics-engine.jsonl").empty());
    // Eight calls are made, two for each of four ad types, but only four matching entries are
    // expected, so the sinks do not both log this report.
    EXPECT_EQ(engine::Log::Count("Analytics: TrackAdFailedToShow Quest"), 4);
}

TEST_F(AnalyticsTest, GameAnalyticsTakesEventsOnlyAfterItsInitialize) {
    GAAnTracker sink(&ga);
    sink.TrackLevelStarted(1);
    EXPECT_EQ(Events(dir / "analytics-ga.jsonl"), json::array());
    sink.Initialize();
    sink.TrackLevelStarted(1);
    // One event, not two: the report made before Initialize is lost, not held back and sent later.
    EXPECT_EQ(Events(dir / "analytics-ga.jsonl").size(), 1u);
}

TEST_F(AnalyticsTest, SocialActivationAfterStartAndOnEveryResume) {
    sdk::SimulatedSocial social(dir, [] { return 0.0; });
    auto fb = std::make_unique<Facebook>();
    // The service is set before the component joins the scene, because the first activation is
    // already expected right after AddComponent, with no step in between.
    fb->social = &social;
    world->ActiveScene().CreateRoot("Facebook")->AddComponent(std::move(fb));
    EXPECT_EQ(Events(dir / "social.jsonl").size(), 1u) << "after the start";
    world->SetApplicationPaused(true);
    EXPECT_EQ(Events(dir / "social.jsonl").size(), 1u) << "pausing reports nothing";
    // Two resumes follow, with a pause between them. Together with the activation at the start
    // they make the three events expected below.
    world->SetApplicationPaused(false);
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_EQ(Events(dir / "social.jsonl"), json::array({E("activate_app", json::object()), E("activate_app", json::object()),
                                                         E("activate_app", json::object())}));
}

}  // namespace
