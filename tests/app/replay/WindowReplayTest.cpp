// A session in the window (SDL's dummy video driver: a real window and renderer, no display),
// driven through the window's own event path, recorded and replayed headless by the binary
// to the same state file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runner/Options.h"
#include "app/WindowRun.h"
#include "runner/Runner.h"
#include "engine/core/Log.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pushes one SDL event from SDL's timer thread, as the system would while the loop runs.
Uint32 PushLater(Uint32, void* param) {
    SDL_PushEvent(static_cast<SDL_Event*>(param));
    return 0;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Focus(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(WindowReplayTest, WindowSessionReplaysHeadlessToTheSameSnapshot) {
    fs::path dir = vantor::test::FreshTestDir("vantor_window_replay");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << R"({"consent_agree":1})";
    runner::Options options;
    options.dataDir = dir / "data";
    options.assetsDir = fs::path(VANTOR_SOURCE_DIR) / "assets";
    options.stateFile = dir / "window.json";
    options.recordFile = dir / "window.replay";
    options.seconds = 3.0;

    // Kept up across the run so the timer's events wait in SDL's queue for the loop.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
    // A tap, a drag with the mouse button held, and the window losing and regaining focus.
    SDL_Event events[] = {Mouse(SDL_MOUSEBUTTONDOWN, 330, 560), Mouse(SDL_MOUSEBUTTONUP, 330, 560),
                          Mouse(SDL_MOUSEBUTTONDOWN, 200, 520), Mouse(SDL_MOUSEMOTION, 160, 470),
                          Mouse(SDL_MOUSEMOTION, 120, 420),     Mouse(SDL_MOUSEBUTTONUP, 120, 420),
                          Focus(SDL_WINDOWEVENT_FOCUS_LOST),    Focus(SDL_WINDOWEVENT_FOCUS_GAINED)};
    // Milliseconds after the level starts (its first guard reports for patrol): start-up takes
    // however long it takes on a busy machine.
    const Uint32 at[] = {200, 220, 600, 700, 800, 900, 1300, 1500};
    SDL_TimerID timers[std::size(events)] = {};
    bool started = false;
    int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (started || e.text.find("EnemyState ENTER - Patrolling") == std::string::npos) return;
        started = true;
        for (size_t i = 0; i < std::size(events); ++i) timers[i] = SDL_AddTimer(at[i], PushLater, &events[i]);
    });
    int status = app::RunWindowed(options);
    engine::Log::RemoveSink(sink);
    for (SDL_TimerID t : timers)
        if (t) SDL_RemoveTimer(t);
    ASSERT_TRUE(started) << "the level started";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    ASSERT_EQ(status, 0);

    std::string recording = Read(options.recordFile);
    EXPECT_NE(recording.find("[\"down\","), std::string::npos) << "the window's pointer was recorded";
    EXPECT_NE(recording.find("[\"pause\",true]"), std::string::npos) << "the focus loss was recorded";
    auto window = nlohmann::json::parse(Read(options.stateFile));
    EXPECT_NE(window["vantor"]["position"][2].get<double>(), -15.0) << "the taps moved the Vantor";

    fs::path replayed = dir / "replayed.json";
    std::string cmd = std::string(VANTOR_BINARY) + " --replay '" + options.recordFile.string() + "' --state '" +
                      replayed.string() + "' 2>'" + (dir / "err.txt").string() + "'";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << Read(dir / "err.txt");
    EXPECT_EQ(Read(options.stateFile), Read(replayed));
}

}  // namespace
