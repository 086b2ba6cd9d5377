// The main menu's flows through the real game, headless: the runner binary with a profile,
// an input script, and the state and log files it leaves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ButtonNameForHandler("AudioButtonClicked"): the sound toggle's node in the game scene.
constexpr const char* kAudioButton = "AudioButtonClickedButton";

// Every Run is a new process that shares only the files in dir with the test, so state passes
// between runs through prefs.json alone.
class MenuFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test binaries running side by side apart, and the test name
        // separates the tests within one binary.
        dir = fs::temp_directory_path() / ("vantor_menuflow_" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        // Removes the folder of the whole process, one level above dir. The error_code overload
        // reports a failure without throwing, so clean-up can't fail a test.
        fs::remove_all(dir.parent_path(), ec);
    }

    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Run starts the game.
    void WriteProfile(const json& prefs) { std::ofstream(dir / "data" / "prefs.json") << prefs.dump(); }
    void WriteScript(const std::string& lines) { std::ofstream(dir / "input.jsonl") << lines; }

    // Runs the game for `seconds`; returns the state file.
    json Run(double seconds) {
        std::ostringstream cmd;
        // Paths are quoted because they may hold spaces. The fixed seed makes runs repeatable, and
        // both output streams go to out.txt, which is printed if the exit code isn't 0.
        cmd << '"' << VANTOR_RUNNER << "\" --headless --seconds " << seconds << " --seed 1 --data-dir \""
            << (dir / "data").string() << "\" --input \"" << (dir / "input.jsonl").string() << "\" --log \""
            << (dir / "log.txt").string() << "\" --state \"" << (dir / "state.json").string() << "\" > \""
            << (dir / "out.txt").string() << "\" 2>&1";
        int rc = std::system(cmd.str().c_str());
        EXPECT_EQ(rc, 0) << Slurp(dir / "out.txt");
        json state;
        std::ifstream in(dir / "state.json");
        // Without a state file the result stays a null json, for which contains() is false. That
        // is why tests assert contains() before they index into it.
        if (in) in >> state;
        return state;
    }
    std::string Slurp(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool Has(const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    fs::path dir;
};

TEST_F(MenuFlowTest, MenuWaitsForPlayFromTheMenuLevel) {
    WriteProfile({{"consent_agree", 1}, {"Level", 1}});
    WriteScript("");
    json s = Run(1.0);
    ASSERT_TRUE(s.contains("screens")) << s.dump();
    EXPECT_TRUE(Has(s["screens"], "MainMenuUi")) << s["screens"].dump();
    EXPECT_FALSE(Has(s["screens"], "VantorUi")) << s["screens"].dump();
    EXPECT_FALSE(s.contains("level"));  // no level run yet
}

TEST_F(MenuFlowTest, PlayFadesTheMenuOutAndStartsTheLevel) {
    WriteProfile({{"consent_agree", 1}, {"Level", 1}});
    // The press comes at 0.5 s, so the 0.3 s fade ends at about 0.8 s. The two runs below stop on
    // either side of that.
    WriteScript(R"({"t":0.5,"press":"StartButton"})" "\n");

    json fading = Run(0.65);  // 0.15 s into the menu's 0.3 s fade
    EXPECT_TRUE(Has(fading["screens"], "MainMenuUi")) << fading["screens"].dump();
    EXPECT_TRUE(Has(fading["screens"], "VantorUi")) << fading["screens"].dump();

    // This run doesn't continue the first one: it starts the game again and replays the script
    // from zero, now past the end of the fade.
    json after = Run(1.0);
    EXPECT_FALSE(Has(after["screens"], "MainMenuUi")) << after["screens"].dump();
    EXPECT_TRUE(Has(after["screens"], "VantorUi")) << after["screens"].dump();
    ASSERT_TRUE(after.contains("level")) << after.dump();
    EXPECT_EQ(after["level"]["Level"], 1) << after["level"].dump();
}

TEST_F(MenuFlowTest, SoundToggleSavesTheFlippedFlag) {
    // Only a stored 1 counts as on. A 5 is therefore off, and the toggle turns it into 1, not into
    // 0 or 4.
    struct Case {
        int stored, saved;
        const char* log;
    } cases[] = {{1, 0, "Audio set False"}, {0, 1, "Audio set True"}, {5, 1, "Audio set True"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteProfile({{"consent_agree", 1}, {"Level", 1}, {"Audio", c.stored}});
        WriteScript(std::string(R"({"t":0.5,"press":")") + kAudioButton + "\"}\n");
        json s = Run(0.8);
        ASSERT_TRUE(s.contains("profile")) << s.dump();
        // The flag is checked twice: in the state the game reports and in the prefs file, which
        // shows that the toggle was also saved.
        EXPECT_EQ(s["profile"]["Audio"], c.saved);
        json saved;
        std::ifstream(dir / "data" / "prefs.json") >> saved;
        EXPECT_EQ(saved["Audio"], c.saved);
        std::string log = Slurp(dir / "log.txt");
        EXPECT_NE(log.rfind(c.log), std::string::npos) << log;
        // Rules out a scripted press that found no button to press, which would happen if the node
        // name in kAudioButton stopped matching the scene.
        EXPECT_EQ(log.find("no active, interactable button"), std::string::npos) << log;
    }
}

}  // namespace
