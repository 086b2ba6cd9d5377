// Quests through the game binary: a profile, an input script, and the profile, log and state
// the run leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/runner/RunnerSupport.h"

namespace {

using namespace runnertest;
using Strings = std::vector<std::string>;

const char* kStoredQuests =
    R"([{"QuestId":"kill_10","Counter":13},{"QuestId":"gems_200","Counter":60},{"QuestId":"video_gems","Counter":0}])";

class QuestFlowTest : public RunnerTest {
protected:
    // The stored slots as parsed JSON.
    Json StoredQuests() { return Json::parse(Prefs()["Quests"].get<std::string>()); }
};

TEST_F(QuestFlowTest, ClaimFromTheMenuPaysOnceAndSavesTheRefilledSlot) {
    SetPrefs({{"consent_agree", 1}, {"Level", 3}, {"Quests", kStoredQuests}});
    RunResult r = PlayScript(2.5, {R"({"t":0.5,"press":"QuestButton0"})", R"({"t":0.55,"press":"QuestButton0"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Prefs()["Money"], 60);
    EXPECT_EQ(LogCount("info", "Analytics: TrackQuestClaimed 60"), 1);
    Json slots = StoredQuests();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_NE(slots[0]["QuestId"], "kill_10");
    EXPECT_EQ(slots[0]["Counter"], 0);
    EXPECT_EQ(slots[1], Json::parse(R"({"QuestId":"gems_200","Counter":60})"));
    EXPECT_EQ(slots[2], Json::parse(R"({"QuestId":"video_gems","Counter":0})"));
    // The panel shows the new quest in the claimed row's place.
    Json rows = State()["quests"];
    ASSERT_EQ(rows.size(), 3u) << rows.dump();
    EXPECT_EQ(rows[0]["QuestId"], slots[0]["QuestId"]);
    EXPECT_EQ(rows[1]["counter"], "60/200");
}

// The video quest through the runner's ad network: only a video watched to the end pays and is
// reported as a claim; a skip uses the quest up unpaid. Before a video is ready (and with none
// ever) the row cannot be pressed, so the quest waits for one.
TEST_F(QuestFlowTest, VideoQuestIsOfferedOnlyWithAReadyVideoAndReportedOnlyWhenItPays) {
    struct Case {
        const char* ads;
        int money;
        int claimLines;
        const char* outcome;
        bool usedUp;
    };
    for (const Case& c : {Case{"finish", 65, 1, "Analytics: TrackAdCompleted Quest", true},
                          Case{"skip", 5, 0, "Analytics: TrackAdSkipped Quest", true},
                          Case{"none", 5, 0, "", false}}) {
        SCOPED_TRACE(c.ads);
        SetPrefs({{"consent_agree", 1}, {"Level", 3}, {"Money", 5}, {"Quests", kStoredQuests}});
        // 0.5: no video has loaded yet; 2.5: one has, unless there are none.
        RunResult r = PlayScript(9, {R"({"t":0.5,"press":"QuestButton2"})", R"({"t":2.5,"press":"QuestButton2"})"},
                                 {"--ads", c.ads});
        ASSERT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(LogCount("error", "Input script line 1: no active, interactable button named 'QuestButton2'"), 1);
        EXPECT_EQ(LogCount("error", "Input script line 2: no active, interactable button named 'QuestButton2'"),
                  c.usedUp ? 0 : 1);
        EXPECT_EQ(Prefs()["Money"], c.money);
        EXPECT_EQ(LogCount("info", "Analytics: TrackQuestClaimed 60"), c.claimLines);
        if (*c.outcome) EXPECT_EQ(LogCount("info", c.outcome), 1);
        EXPECT_EQ(LogCount("info", "Analytics: TrackAdStart Quest"), c.usedUp ? 1 : 0);
        Json slots = StoredQuests();
        EXPECT_EQ(slots[0], Json::parse(R"({"QuestId":"kill_10","Counter":13})"));
        if (c.usedUp)
            EXPECT_EQ(slots[2]["Counter"], 0) << "a new quest in the video quest's slot";
        else
            EXPECT_EQ(slots[2], Json::parse(R"({"QuestId":"video_gems","Counter":0})")) << "kept for a later video";
    }
}

// A fresh profile wins level 0 by tapping the guards, collects, and the app closes; the next
// launch reads the quest slots back and stores them unchanged.
TEST_F(QuestFlowTest, QuestsMovedByAWonLevelSurviveARestartExactly) {
    Strings script{kAgree};
    for (int i = 0; i < 26; ++i)
        script.push_back(R"({"t":)" + std::to_string(1.0 + 0.5 * i) + R"(,"tap_node":")" +
                         (i < 10 ? "Enemy_0" : "Enemy_1") + "\"}");
    for (int i = 0; i < 12; ++i) script.push_back(R"({"t":)" + std::to_string(15.0 + 0.5 * i) + R"(,"press":"CollectButton"})");
    RunResult first = PlayScript(22, script, {"--seed", "2"});
    ASSERT_EQ(first.exit, 0) << first.err;
    ASSERT_EQ(Prefs()["Level"], 1) << "level 0 collected";
    const std::string stored = Prefs()["Quests"];
    // Level 0 offers one quest of each of three kinds; two guards at 10 gems moved all three.
    std::set<std::string> held;
    for (auto& q : Json::parse(stored)) held.insert(q["QuestId"].get<std::string>() + ":" + std::to_string(q["Counter"].get<int>()));
    EXPECT_EQ(held, (std::set<std::string>{"kill_5:2", "levels_3:1", "gems_200:20"})) << stored;

    RunResult second = Play(1.5);
    ASSERT_EQ(second.exit, 0) << second.err;
    EXPECT_EQ(Prefs()["Quests"], stored);
    Json rows = State()["quests"];
    Json slots = Json::parse(stored);
    ASSERT_EQ(rows.size(), slots.size()) << rows.dump();
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(rows[i]["QuestId"], slots[i]["QuestId"]) << i;
}

// The shipped catalogue: every kind can be handed out, and a new profile fills all its slots.
TEST(QuestCatalogueTest, EveryKindIsOfferedAndLevelZeroFillsEverySlot) {
    Json settings = flowtest::ReadJson(flowtest::RealAssets() / "Settings" / "GameSettings.json");
    const Json& quests = settings["Quests"];
    std::set<int> kinds, kindsAtStart;
    std::set<std::string> ids;
    for (const auto& q : quests["List"]) {
        EXPECT_TRUE(ids.insert(q["Id"].get<std::string>()).second) << "id given twice: " << q["Id"];
        if (q.value("Disabled", false)) continue;
        kinds.insert(q["Type"].get<int>());
        if (q.value("MinLevel", 0) == 0) kindsAtStart.insert(q["Type"].get<int>());
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GE(static_cast<int>(kindsAtStart.size()), quests["MaxConcurrentQuests"].get<int>());
}

TEST_F(QuestFlowTest, VideoQuestWithATargetStopsStartUp) {
    fs::path assets = flowtest::CopyAssets(dir / "assets");
    fs::path file = assets / "Settings" / "GameSettings.json";
    int at = -1;
    flowtest::PatchJson(file, [&](Json& j) {
        auto& list = j["Quests"]["List"];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]["Type"] == 5) at = static_cast<int>(i);
        if (at >= 0) list[at]["Value"] = 1;
    });
    ASSERT_GE(at, 0) << "the catalogue has a video quest";
    RunResult r = Play(1, {"--assets", assets.string()});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "vantor: bad asset: " + file.string() + ": Quests.List[" + std::to_string(at) +
                         "].Value: must be 0 for a video quest\n");
}

}  // namespace
