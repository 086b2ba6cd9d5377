// The keyboard and the pause button end to end through the headless runner: Escape or the
// bar's button pauses a level, Escape or a tap resumes it; Escape leaves the skin screen and
// does nothing on the menu; the moments a view draws over a death change nothing of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerSupport.h"

namespace {

using namespace runnertest;

constexpr double kFrame = 1.0 / 60;

bool HasButton(const Json& state, const std::string& name) {
    const Json& b = state["buttons"];
    return std::find(b.begin(), b.end(), name) != b.end();
}

// A phone has no keyboard: the bar's pause button pauses as Escape (the back key) does, and a
// tap anywhere on the veil plays on as Escape does. The tap that resumes never reaches the level.
TEST_F(RunnerTest, PauseByEscapeOrTheBarButtonEndsOnEscapeOrATap) {
    struct Case {
        const char* name;
        const char* pause;
        const char* resume;
    } cases[] = {
        {"EscapeThenEscape", R"({"t":1,"key":"Escape"})", R"({"t":2.5,"key":"Escape"})"},
        {"EscapeThenTap", R"({"t":1,"key":"Escape"})", R"({"t":2.5,"tap_world":[2,-6]})"},
        {"ButtonThenTap", R"({"t":1,"press":"PauseButton"})", R"({"t":2.5,"tap_world":[2,-6]})"},
        {"ButtonThenEscape", R"({"t":1,"press":"PauseButton"})", R"({"t":2.5,"key":"Escape"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        SetPrefs({{"consent_agree", 1}});
        ASSERT_EQ(PlayScript(4, {c.pause, c.resume}).exit, 0);
        const Json s = State();
        EXPECT_NEAR(s["time"].get<double>(), 4 - 1.5, 2 * kFrame) << "1.5 s of the run paused";
        EXPECT_EQ(LogCount("info", "Paused by the player"), 1);
        EXPECT_EQ(LogCount("info", "Resumed by the player"), 1);
        EXPECT_TRUE(HasButton(s, "PauseButton")) << "the bar keeps its pause button";
        const Json& at = s["vantor"]["position"];
        EXPECT_GT(std::hypot(at[0].get<double>() - 2, at[2].get<double>() + 6), 0.5)
            << "the tap that plays on does not reach the level";
    }
}

TEST_F(RunnerTest, EscapeLeavesTheSkinScreenAndDoesNotPauseTheMenu) {
    SetPrefs({{"consent_agree", 1}, {"Level", 1}});
    ASSERT_EQ(PlayScript(1.5, {R"({"t":0.5,"press":"OpenUpgradeScreenButton"})"}).exit, 0);
    ASSERT_TRUE(HasButton(State(), "CloseUpgradeScreenButton")) << State()["buttons"].dump();
    ASSERT_EQ(PlayScript(2.5, {R"({"t":0.5,"press":"OpenUpgradeScreenButton"})", R"({"t":1,"key":"Escape"})",
                               R"({"t":1.5,"key":"Escape"})"})
                  .exit,
              0);
    const Json s = State();
    EXPECT_FALSE(HasButton(s, "CloseUpgradeScreenButton"));
    EXPECT_TRUE(HasButton(s, "StartButton"));
    EXPECT_NEAR(s["time"].get<double>(), 2.5, 2 * kFrame) << "the menu never pauses";
    EXPECT_EQ(LogCount("info", "Paused by the player"), 0);
}

// Shots drawn through a hit, the Vantor's fall and its burst leave the game exactly as a run
// that draws nothing: the moments live in the view, and the revive panel opens on time.
TEST_F(RunnerTest, DrawingTheDeathMomentChangesNothingOfTheRun) {
    const std::vector<std::string> script = {R"({"t":0.1,"press":"AgreeButton"})", R"({"t":1.0,"tap_world":[1,-2]})",
                                             R"({"t":2.6,"tap_world":[4,5]})"};
    ASSERT_EQ(PlayScript(12, script).exit, 0);
    Json plain = State();
    fs::remove_all(data);  // the same first run again, not a second launch
    std::vector<std::string> shots;
    for (int i = 0; i < 12; ++i)
        shots.insert(shots.end(), {"--screenshot", std::to_string(9.0 + i * 0.25) + ":" + (dir / "s.png").string()});
    ASSERT_EQ(PlayScript(12, script, shots).exit, 0);
    Json drawn = State();
    EXPECT_EQ(drawn, plain);
    EXPECT_FALSE(plain["vantor"]["alive"].get<bool>()) << "the script should end in the Vantor's fall";
    EXPECT_EQ(plain["screens"], Json({"VantorUi", "RestartController"}));
}

}  // namespace
