// The ad facade and its back end over the simulated network: one start and one outcome per
// video, the notices in their order, the cover over the app, failures, stray notices, banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingSink.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/AdPlaces.h"
#include "game/services/AnTracker.h"
#include "game/model/Player.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/AdsRig.h"

namespace {

using namespace Vantor;
using servicestest::RecordingSink;
using sdk::VideoOutcome;
using Strings = std::vector<std::string>;

// A status other than Finished or Skipped comes out as "Failed", so a new AdStatus value needs its
// own branch here before a test can tell it apart.
const char* StatusName(AdStatus s) {
    return s == AdStatus::Finished ? "Finished" : s == AdStatus::Skipped ? "Skipped" : "Failed";
}

// The analytics sink, the cover callback and the caller's result callback all append to the one
// list `calls`, so comparing that list checks the order between the three as well as what each
// received. A test usually builds its setup with Make, advances simulated seconds past the load
// delay, asks for a video with Show, and advances again until the result has come.
class AdServiceTest : public ::testing::Test {
protected:
    // Clears the log and builds a new world and rig, but leaves `calls`, `results` and `lastError`
    // as they were. A test that calls it in a loop has to reset those it compares. The config's
    // first two numbers are the load delay and the video's length in seconds.
    void Make(sdk::SimulatedMediationConfig config = {}, bool useBanner = true, const std::string& key = "test-app-key") {
        engine::Log::Clear();
        covered = false;
        world = std::make_unique<engine::World>();
        auto tracker = std::make_unique<AnTracker>();
        // The sink shares ownership of the list, so what it recorded can be read whatever becomes
        // of the world that holds it.
        tracker->trackers.push_back(std::make_unique<RecordingSink>(calls, "sink"));
        world->ActiveScene().CreateRoot("AnTracker")->AddComponent(std::move(tracker));
        rig = std::make_unique<testsupport::AdsRig>(world->ActiveScene(), config, useBanner, key);
        // Keeps `covered` at the latest state and also records the change, so a test can ask about
        // this moment or about the order.
        rig->network->coverChanged = [this](bool on) {
            covered = on;
            calls->push_back(on ? "cover" : "uncover");
        };
    }
    // The world goes before the rig. Some tests call this themselves at the end of a loop pass;
    // the framework's own call afterwards finds empty pointers and does nothing.
    void TearDown() override {
        world.reset();
        rig.reset();
    }
    // Asks for a video; the result goes into the call list after whatever the sinks got.
    void Show(const std::string& place, AdType type = AdType::RewardedVideo) {
        rig->ads->ShowAd(
            type,
            [this](AdResult r) {
                // Counted here and not derived from `calls`, so a second answer to the same
                // request shows up as 2.
                ++results;
                // A result without an error sets this to the empty string, so no text from an
                // earlier request is left behind.
                lastError = r.Error.value_or("");
                // The suffix makes an order mistake visible: a result delivered while the video
                // still covers the app reads "result:Finished covered" and no longer equals the
                // expected entry.
                calls->push_back(std::string("result:") + StatusName(r.Status) + (covered ? " covered" : ""));
            },
            place);
    }
    // Gives the entries that begin with `prefix`, in log order; rfind with position 0 matches only
    // at the start of the text.
    Strings LogTexts(const std::string& prefix) const {
        Strings out;
        for (auto& e : engine::Log::Entries())
            if (e.text.rfind(prefix, 0) == 0) out.push_back(e.text);
        return out;
    }
    // Leaves out the sink's start-up call by default, so the expected lists hold only what the ad
    // request caused.
    Strings Calls(const std::string& except = "sink:Initialize()") const {
        Strings out;
        for (auto& c : *calls)
            if (c != except) out.push_back(c);
        return out;
    }

    std::shared_ptr<Strings> calls = std::make_shared<Strings>();
    std::unique_ptr<engine::World> world;
    std::unique_ptr<testsupport::AdsRig> rig;
    bool covered = false;
    int results = 0;
    std::string lastError;
};

// One row of the outcome table: how the simulated video ends, then the full call list and the full
// list of video notices expected from a single request.
struct OutcomeCase {
    const char* name;
    VideoOutcome outcome;
    Strings calls;
    Strings notices;
};
// GoogleTest finds this by its name and argument type and prints the row's name in failure
// messages in place of the object's raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class AdOutcomeTest : public AdServiceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdOutcomeTest, OneStartThenOneOutcomeBeforeTheCaller) {
    const OutcomeCase& c = GetParam();
    Make({2.0, 5.0, c.outcome});
    rig->Advance(2.1);
    // The notice that the first video has loaded is already in the log and would otherwise head
    // the compared list.
    engine::Log::Clear();
    Show(AdPlaces::ReviveButton);
    // Eight seconds cover the 5 second video and the 2 second reload after it, which is why the
    // rows that play end with an availability notice of True.
    rig->Advance(8);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(results, 1);
    // The prefix stops before "Ad" so that it takes in both the RewardedVideoAd and the
    // RewardedVideoAvailabilityChanged notices.
    EXPECT_EQ(LogTexts("IronSource - RewardedVideo"), c.notices);
    EXPECT_FALSE(rig->ads->VideoInProgress());
}

const Strings kShown{"IronSource - RewardedVideoAdOpenedEvent", "IronSource - RewardedVideoAvailabilityChangedEvent False",
                     "IronSource - RewardedVideoAdStartedEvent"};

// Takes the first list by value, so appending to it leaves kShown unchanged for the next row.
Strings Concat(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In the two rows that play, the cover is lifted first, then analytics gets the outcome, then the
// caller. The finished row has a reward notice and a close notice but still a single result. The
// failing row never covers the app, yet its start is reported, so every start is paired with one
// outcome.
INSTANTIATE_TEST_SUITE_P(
    Table, AdOutcomeTest,
    ::testing::Values(
        OutcomeCase{"WatchedToTheEnd",
                    VideoOutcome::Finish,
                    {"sink:TrackAdStart(ReviveButton)", "cover", "uncover", "sink:TrackAdCompleted(ReviveButton)",
                     "result:Finished"},
                    Concat(kShown, {"IronSource - RewardedVideoAdRewardedEvent placement DefaultRewardedVideo",
                                    "IronSource - RewardedVideoAdEndedEvent", "IronSource - RewardedVideoAdClosedEvent",
                                    "IronSource - RewardedVideoAvailabilityChangedEvent True"})},
        OutcomeCase{"ClosedEarly",
                    VideoOutcome::Skip,
                    {"sink:TrackAdStart(ReviveButton)", "cover", "uncover", "sink:TrackAdSkipped(ReviveButton)",
                     "result:Skipped"},
                    Concat(kShown, {"IronSource - RewardedVideoAdClosedEvent",
                                    "IronSource - RewardedVideoAvailabilityChangedEvent True"})},
        OutcomeCase{"ShowFails",
                    VideoOutcome::Fail,
                    {"sink:TrackAdStart(ReviveButton)", "sink:TrackAdFailed(ReviveButton)", "result:Failed"},
                    {"IronSource - RewardedVideoAdShowFailedEvent error code: 520 desc: The video could not be played"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps the network one frame at a time around the end of the video, because the lifting of the
// cover and the result are expected in two successive frames.
TEST_F(AdServiceTest, TheResultComesInALaterFrameAfterTheAppHasItsScreenBack) {
    Make({2.0, 5.0, VideoOutcome::Finish});
    rig->Advance(2.1);
    Show(AdPlaces::AdButton);
    EXPECT_EQ(results, 0) << "never inside the request";
    EXPECT_EQ(rig->ads->VideoInProgress(), std::optional<std::string>("AdButton"));
    rig->network->Advance(1.0 / 60);
    EXPECT_TRUE(covered);
    ASSERT_TRUE(rig->network->Video());
    // The tolerance is one frame, so 5.0 and about 4.983 both pass; time spent before the first
    // frame must not be taken off the video.
    EXPECT_NEAR(rig->network->Video()->secondsLeft, 5.0, 1.0 / 60 + 1e-9) << "counts from its first frame";
    // With the frame before it this makes about 4.92 of the 5 seconds, just short of the end.
    rig->Advance(4.9);
    EXPECT_TRUE(covered) << "still playing";
    EXPECT_EQ(results, 0);
    // About 0.08 seconds, or five frames, remain; the limit of 20 keeps a cover that never lifts
    // from hanging the test.
    int frames = 0;
    while (covered && frames++ < 20) rig->network->Advance(1.0 / 60);
    EXPECT_FALSE(covered);
    EXPECT_EQ(results, 0) << "the close notice is the next frame's";
    rig->network->Advance(1.0 / 60);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(Calls().back(), "result:Finished") << "not covered when it arrives";
}

// The configured outcome is Finish, but closing after 1 of the 5 seconds overrides it: the caller
// gets Skipped and no reward notice is logged.
TEST_F(AdServiceTest, TheCloseButtonEndsTheVideoWithoutReward) {
    Make({2.0, 5.0, VideoOutcome::Finish});
    rig->Advance(2.1);
    Show(AdPlaces::RewardScreen);
    rig->Advance(1);
    rig->network->PressClose();
    rig->Advance(0.1);
    EXPECT_EQ(Calls().back(), "result:Skipped");
    EXPECT_EQ(LogTexts("IronSource - RewardedVideoAdRewardedEvent"), Strings{});
}

// Two different causes with their own codes: 509 when the network started but has no video, 508
// when it was never initialised for want of a key. A key of two spaces counts as no key. The one
// second wait lies inside the 2 second load delay, while 30 seconds show that waiting longer does
// not help the other cases.
TEST_F(AdServiceTest, NothingLoadedFailsWithTheNetworksCodeAndText) {
    struct Case {
        const char* name;
        VideoOutcome outcome;
        std::string key;
        double wait;
        const char* log;
        const char* error;
    } cases[] = {
        {"before the load delay", VideoOutcome::Finish, "k", 1.0, "error code: 509 desc: No ads to show", "No ads to show"},
        {"no fill ever", VideoOutcome::None, "k", 30.0, "error code: 509 desc: No ads to show", "No ads to show"},
        {"no app key", VideoOutcome::Finish, "", 30.0, "error code: 508 desc: Show called before a successful init",
         "Show called before a successful init"},
        {"blank app key", VideoOutcome::Finish, "  ", 30.0, "error code: 508 desc: Show called before a successful init",
         "Show called before a successful init"},
    };
    for (const Case& c : cases) {
        // Make keeps these two, so without the reset the second case would also see the first
        // one's calls.
        calls->clear();
        results = 0;
        Make({2.0, 5.0, c.outcome}, true, c.key);
        rig->Advance(c.wait);
        EXPECT_FALSE(rig->ads->IsAvailable(AdType::RewardedVideo)) << c.name;
        Show(AdPlaces::Quest);
        rig->Advance(0.1);
        EXPECT_EQ(Calls(), (Strings{"sink:TrackAdStart(Quest)", "sink:TrackAdFailed(Quest)", "result:Failed"})) << c.name;
        EXPECT_EQ(lastError, c.error) << c.name;
        EXPECT_EQ(LogTexts("IronSource - RewardedVideoAdShowFailedEvent"),
                  Strings{std::string("IronSource - RewardedVideoAdShowFailedEvent ") + c.log})
            << c.name;
        // Only the two cases without a usable key log the failed start, and each logs it once.
        EXPECT_EQ(engine::Log::Count("Mediation - init failed: no app key; no ads will load"), c.key == "k" ? 0 : 1);
        TearDown();
    }
}

// The first load is due at 2.0 seconds: 1.9 is too early and 2.05 is enough. The reload counts
// from the end of the video and not from the request, so it is due about 5 + 2 = 7 seconds after
// Show: 6.6 is too early and 7.2 is enough.
TEST_F(AdServiceTest, VideoIsReadyAfterTheLoadDelayAndAgainAfterEachShow) {
    Make({2.0, 5.0, VideoOutcome::Finish});
    rig->Advance(1.9);
    EXPECT_FALSE(rig->ads->IsAvailable(AdType::RewardedVideo));
    rig->Advance(0.15);
    EXPECT_TRUE(rig->ads->IsAvailable(AdType::RewardedVideo));
    Show(AdPlaces::AdButton);
    EXPECT_FALSE(rig->ads->IsAvailable(AdType::RewardedVideo)) << "taken by the show";
    rig->Advance(5.1 + 1.5);
    EXPECT_FALSE(rig->ads->IsAvailable(AdType::RewardedVideo));
    rig->Advance(0.6);
    EXPECT_TRUE(rig->ads->IsAvailable(AdType::RewardedVideo));
    // Exactly two, one for the first load and one for the reload, so the notice is not repeated
    // while a video stays ready.
    EXPECT_EQ(engine::Log::Count("IronSource - RewardedVideoAvailabilityChangedEvent True"), 2);
}

// A second request while a video is open, also in the frame between its end and its close
// notice, is refused at once; the first caller still gets its own result.
TEST_F(AdServiceTest, ASecondRequestWhileOneIsOpenIsRefusedAndTheFirstKeepsItsResult) {
    // The first pass sends the second request before the video has had a frame; the second pass
    // sends it after the screen is given back but before the first caller has its answer. The
    // cover is off in both, so the refusal cannot depend on the cover.
    for (bool playedOut : {false, true}) {
        SCOPED_TRACE(playedOut);
        results = 0;
        Make({2.0, 5.0, VideoOutcome::Finish});
        rig->Advance(2.1);
        std::vector<AdStatus> first;
        // Uses its own callback and not Show, so `results` counts only the answers to the second
        // request.
        rig->ads->ShowAd(AdType::RewardedVideo, [&](AdResult r) { first.push_back(r.Status); }, AdPlaces::RewardScreen);
        if (playedOut) {  // step to the frame that gives the screen back, before the close notice
            rig->Advance(1.0 / 60);
            ASSERT_TRUE(covered);
            // The limit of 600 frames is 10 seconds, twice the video's length.
            for (int frame = 0; covered && frame < 600; ++frame) rig->Advance(1.0 / 60);
        }
        ASSERT_FALSE(covered);
        ASSERT_TRUE(first.empty());
        Show(AdPlaces::ReplayButton);
        EXPECT_EQ(results, 1) << "the refusal answers at once";
        EXPECT_EQ(lastError, "a video is already showing");
        rig->Advance(8);
        EXPECT_EQ(first, std::vector<AdStatus>{AdStatus::Finished});
        EXPECT_EQ(results, 1);
        EXPECT_EQ(engine::Log::Count("Analytics: TrackAdStart ReplayButton"), 0) << "no video was started for it";
        EXPECT_EQ(engine::Log::Count("Analytics: TrackAdCompleted RewardScreen"), 1);
        EXPECT_EQ(engine::Log::Count("AdManager - a video for RewardScreen is still open, the request for ReplayButton is refused"), 1);
        EXPECT_FALSE(rig->ads->VideoInProgress());
    }
}

// No video was requested, so there is no caller to answer. Each notice is still logged with its
// own data, but none may produce a result.
TEST_F(AdServiceTest, StrayNoticesAreLoggedAndIgnored) {
    Make();
    rig->network->RewardedVideoAdRewardedEvent({"Stray"});
    rig->network->RewardedVideoAdClosedEvent();
    rig->network->RewardedVideoAdShowFailedEvent({1, "late"});
    EXPECT_EQ(results, 0);
    EXPECT_EQ(LogTexts("IronSource - RewardedVideoAd"),
              (Strings{"IronSource - RewardedVideoAdRewardedEvent placement Stray", "IronSource - RewardedVideoAdClosedEvent",
                       "IronSource - RewardedVideoAdShowFailedEvent error code: 1 desc: late"}));
}

// The result callback is not called for an interstitial, not even with a failure, so a caller must
// not wait for it. Analytics has the start with no outcome to match.
TEST_F(AdServiceTest, OtherAdTypesReportTheStartAndNeverAnswer) {
    Make();
    rig->Advance(2.1);
    Show(AdPlaces::RewardScreen, AdType::Interstitial);
    rig->Advance(8);
    EXPECT_EQ(Calls(), Strings{"sink:TrackAdStart(RewardScreen)"});
    EXPECT_EQ(results, 0);
    EXPECT_FALSE(covered);
}

// A banner counts as available even without a key, so the answer does not say that one has loaded.
// Only the rewarded video depends on the key and on the load.
TEST_F(AdServiceTest, AvailabilityByType) {
    for (const std::string key : {"k", ""}) {
        Make({}, true, key);
        rig->Advance(2.1);
        EXPECT_TRUE(rig->ads->IsAvailable(AdType::Banner)) << "always, key '" << key << "'";
        EXPECT_FALSE(rig->ads->IsAvailable(AdType::Interstitial));
        EXPECT_FALSE(rig->ads->IsAvailable(static_cast<AdType>(7)));
        EXPECT_EQ(rig->ads->IsAvailable(AdType::RewardedVideo), !key.empty());
        TearDown();
    }
}

// The banner loads with either setting; `useBanner` only decides whether the facade's display
// request reaches the screen.
TEST_F(AdServiceTest, BannerLoadsHiddenAndFollowsRequestsOnlyWithUseBanner) {
    for (bool useBanner : {true, false}) {
        Make({}, useBanner);
        // A display request made before the load must not be remembered, or the banner would
        // appear by itself once it has loaded.
        rig->network->DisplayBanner();  // nothing loaded yet
        rig->Advance(0.05);
        EXPECT_EQ(engine::Log::Count("IronSource - BannerAdLoadedEvent"), 1) << useBanner;
        EXPECT_FALSE(rig->network->BannerDisplayed()) << "hidden once loaded";
        rig->ads->DisplayBanner();
        EXPECT_EQ(rig->network->BannerDisplayed(), useBanner);
        rig->ads->HideBanner();
        EXPECT_FALSE(rig->network->BannerDisplayed());
        TearDown();
    }
}

// Without a key the banner cannot load, and a later display request leaves it hidden.
TEST_F(AdServiceTest, BannerLoadFailureIsLoggedWithItsCode) {
    Make({}, true, "");
    rig->Advance(0.05);
    EXPECT_EQ(engine::Log::Count("IronSource - BannerAdLoadedEvent code: 606 desc: Banner unit is not initialised"), 1);
    rig->ads->DisplayBanner();
    EXPECT_FALSE(rig->network->BannerDisplayed());
}

TEST_F(AdServiceTest, StartUpLogsInOrderAndNeverTheKey) {
    // A distinctive key, so that finding it in a log entry can only mean that the key itself was
    // written.
    Make({}, true, "secret-key-4711");
    // Three seconds pass the default load delay, so the video's availability notice is in the list
    // as its last entry.
    rig->Advance(3);
    EXPECT_EQ(LogTexts("IronSource - "),
              (Strings{"IronSource - Connecting callbacks", "IronSource - Initialize",
                       "IronSource - Trying to load the banner", "IronSource - BannerAdLoadedEvent",
                       "IronSource - RewardedVideoAvailabilityChangedEvent True"}));
    // Searches every entry since Make cleared the log, not just those with the network's prefix.
    for (auto& e : engine::Log::Entries()) EXPECT_EQ(e.text.find("secret-key-4711"), std::string::npos) << e.text;
}

// The test only touches the world; the state has to travel from there to the network, on pausing
// and on resuming.
TEST_F(AdServiceTest, TheAppsPauseStateReachesTheNetwork) {
    Make();
    world->SetApplicationPaused(true);
    EXPECT_TRUE(rig->network->AppPaused());
    world->SetApplicationPaused(false);
    EXPECT_FALSE(rig->network->AppPaused());
}

}  // namespace

// ---- in the whole game ----

namespace {

// Runs the same path through the real menu: the button can be pressed once a video is ready, the
// video covers the game, and the payment follows after the cover lifts.
TEST(AdsInTheGame, TheMenusGemVideoPausesTheWorldAndPays) {
    flowtest::TempDir dir;
    flowtest::WritePrefs(dir / "data", {{"consent_agree", 1}, {"Level", 1}});
    flowtest::GameDriver game(flowtest::RealAssets(), dir / "data");
    ASSERT_TRUE(game.RunUntil([&] { return game.CanPress("WatchAdButton"); }, 5)) << "a video loads";
    ASSERT_TRUE(game.Press("WatchAdButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.VideoCovers(); }, 1));
    // Read while the cover is up, so that the difference taken later counts only the steps made
    // from here to the close.
    long frame = engine::Time::frameCount;
    ASSERT_TRUE(game.RunUntil([&] { return !game.VideoCovers(); }, 6));
    EXPECT_EQ(engine::Time::frameCount, frame + 1) << "no step under the video, one as it closed";
    // The result arrives a frame after the screen is given back, so the balance cannot be checked
    // straight after the cover lifts.
    game.Frames(2);
    EXPECT_EQ(Vantor::Player::Instance->Money, 37);
    EXPECT_EQ(flowtest::CountLog("Analytics: TrackAdCompleted AdButton"), 1);
}

}  // namespace
