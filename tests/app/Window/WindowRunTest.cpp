// The windowed runner on SDL's dummy video driver: a real window and renderer with no display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runner/Options.h"
#include "app/WindowRun.h"
#include "runner/Runner.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole windowed app in-process: a test fills `options`, calls app::RunWindowed, and then
// judges the run by its exit status and the files it left. SetUp points the data folder, state
// file and assets at known places, and each test adds its own time limit, scripted presses and
// screenshots. All output goes under `dir`, so the checks have to come before TearDown removes it.
class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its drivers when a subsystem starts, so these have to be set before any SDL
        // init. The last argument overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per process, with one inside it per test name, so tests do not see each
        // other's profile or state.
        dir = fs::temp_directory_path() / ("vantor_window_" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        options.dataDir = dir / "data";
        options.assetsDir = fs::path(VANTOR_SOURCE_DIR) / "assets";
        options.stateFile = dir / "state.json";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        // fs::remove deletes only an empty folder, so the shared parent stays while another test's
        // folder is still in it.
        fs::remove(dir.parent_path(), ec);
    }
    void Script(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the run reads it.
        std::ofstream(dir / "input.jsonl") << text;
        options.inputFile = dir / "input.jsonl";
    }
    nlohmann::json Read(const fs::path& file) {
        std::ifstream in(file);
        // Throws when the file is missing or is not JSON, which fails the test.
        return nlohmann::json::parse(in);
    }
    fs::path dir;
    runner::Options options;
};

TEST_F(WindowRunTest, PlaysFromTheConsentScreenAndSavesOnTheWayOut) {
    Script("{\"t\":0.1,\"press\":\"AgreeButton\"}\n");
    options.seconds = 1.0;
    options.screenshots.push_back({0.9, dir / "frame.png"});
    ASSERT_EQ(app::RunWindowed(options), 0);
    nlohmann::json state = Read(options.stateFile);
    EXPECT_EQ(state["screens"], nlohmann::json::array({"VantorUi"}));
    EXPECT_EQ(state["enemies"].size(), 2u);
    // Only a pause writes the whole profile: the window closing did.
    nlohmann::json prefs = Read(dir / "data" / "prefs.json");
    EXPECT_TRUE(prefs.contains("Level")) << prefs.dump();
    SDL_Surface* frame = IMG_Load((dir / "frame.png").string().c_str());
    ASSERT_NE(frame, nullptr) << "the window's frame was saved";
    EXPECT_GT(frame->w, 0);
    SDL_FreeSurface(frame);
}

TEST_F(WindowRunTest, WindowInTheBackgroundStopsTheWorld) {
    // Video is kept up across the run so the event below waits in SDL's queue for the loop.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&away);
    options.seconds = 0.3;
    int status = app::RunWindowed(options);
    // SDL counts subsystem inits, so this balances the one above. It comes before the assertion,
    // because a failed ASSERT returns at once and would leave video up for later tests.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ASSERT_EQ(status, 0);
    nlohmann::json state = Read(options.stateFile);
    EXPECT_EQ(state["frame"], 0) << "no frame was stepped without focus";
}

// A short video in a real window: the loop keeps drawing and counting it down while the
// game is paused, then pays once it has played out.
TEST_F(WindowRunTest, AVideoPlaysOutOverThePausedGame) {
    fs::path assets = dir / "assets";
    // The test rewrites a settings file, so it works on a copy and leaves the source tree's assets
    // alone.
    fs::copy(options.assetsDir, assets, fs::copy_options::recursive);
    nlohmann::json services = Read(assets / "Settings" / "Services.json");
    services["simulatedAds"] = {{"loadDelay", 0.2}, {"videoLength", 0.6}};
    std::ofstream(assets / "Settings" / "Services.json") << services.dump();
    options.assetsDir = assets;
    std::ofstream(dir / "data" / "prefs.json") << R"({"consent_agree": 1, "Level": 1})";
    // The press at 0.5 leaves time for the 0.2 s load. A 0.6 s video then ends near 1.1, so the
    // 0.9 screenshot falls inside it and the 1.6 limit leaves time for the payment.
    Script("{\"t\":0.5,\"press\":\"WatchAdButton\"}\n");
    options.seconds = 1.6;
    options.screenshots.push_back({0.9, dir / "video.png"});
    ASSERT_EQ(app::RunWindowed(options), 0);
    nlohmann::json state = Read(options.stateFile);
    EXPECT_TRUE(state["ads"]["videoInProgress"].is_null());
    EXPECT_EQ(state["profile"]["Money"], 37) << "paid after the video";
    // Of the 1.6 s run about 0.6 belongs to the video, leaving about 1.0 for the world; a world
    // that kept running would pass 1.2.
    EXPECT_LT(state["time"].get<double>(), 1.2) << "the world waited while it played";
    EXPECT_TRUE(fs::exists(dir / "video.png")) << "frames were drawn under the video";
}

}  // namespace
