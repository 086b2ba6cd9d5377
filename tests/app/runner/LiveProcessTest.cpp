// The vantor binary as a running process: what it leaves behind while it runs and when it is
// stopped from outside. Each game is a real child process; a test waits for a line of its log
// (the run is past its start) before it acts on it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "RunnerSupport.h"

namespace {

using namespace runnertest;
using Strings = std::vector<std::string>;

// One game process, its output in files; killed and reaped at the end of the test if still there.
class Child {
public:
    Child(const Strings& args, const fs::path& out, const fs::path& err, bool window = false) {
        pid = fork();
        if (pid != 0) return;
        if (window) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        std::vector<std::string> all{VANTOR_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~Child() {
        if (pid <= 0 || reaped) return;
        kill(pid, SIGKILL);
        Wait();
    }
    void Signal(int sig) const { kill(pid, sig); }
    // Its exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid = -1;
    bool reaped = false;
};

// Polls until `done` holds; false if it never did within a minute (the run is then broken).
bool WaitUntil(const std::function<bool()>& done) {
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60); std::chrono::steady_clock::now() < until;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// A run past its start, then quiet: the menu of level 2 logs its ad network's start and waits.
const char* kStarted = "info\tMediation - initialised, 2 ad units\n";

class LiveProcessTest : public RunnerTest {
protected:
    void SetUp() override { SetPrefs({{"consent_agree", 1}, {"Level", 1}}); }
    bool LogHas(const fs::path& file, const std::string& text) const {
        return ReadText(file).find(text) != std::string::npos;
    }
    // Long enough to outlast any test; it is always stopped from outside.
    Strings Forever(const fs::path& dataDir, const fs::path& logFile, bool window = false) const {
        Strings args{"--seconds", window ? "3600" : "10000000", "--data-dir", dataDir.string(), "--log",
                     logFile.string(), "--state", state.string()};
        if (!window) args.insert(args.begin(), "--headless");
        return args;
    }
    // Names and contents of every file in a folder.
    static std::map<std::string, std::string> Files(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = ReadText(e.path());
        return files;
    }
};

// A crash or a kill keeps what was logged up to the frame before it, in the window as headless.
TEST_F(LiveProcessTest, TheLogReachesTheDiskWhileTheGameRuns) {
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        fs::remove(log);
        Child game(Forever(data, log, window), dir / "out.txt", dir / "err.txt", window);
        EXPECT_TRUE(WaitUntil([&] { return LogHas(log, kStarted); })) << "log so far:\n" << ReadText(log);
        game.Signal(SIGKILL);
        game.Wait();
        EXPECT_TRUE(LogHas(log, kStarted));
    }
}

TEST_F(LiveProcessTest, ASecondGameOnTheSameDataFolderStopsAndTouchesNothing) {
    Child first(Forever(data, log), dir / "out.txt", dir / "err.txt");
    ASSERT_TRUE(WaitUntil([&] { return LogHas(log, kStarted); }));
    first.Signal(SIGSTOP);  // the folder holds still while the second one tries
    const auto before = Files(data);
    fs::path secondLog = dir / "second-log.txt";
    RunResult second = Run({"--headless", "--seconds", "1", "--data-dir", data.string(), "--log", secondLog.string()});
    EXPECT_EQ(second.exit, 2);
    EXPECT_NE(second.err.find("another Vantor is running with this data folder"), std::string::npos) << second.err;
    EXPECT_EQ(Files(data), before);
    EXPECT_FALSE(fs::exists(secondLog)) << "it stopped before its log";

    // Another folder is another game.
    fs::path other = dir / "other";
    EXPECT_EQ(Run({"--headless", "--seconds", "1", "--data-dir", other.string()}).exit, 0);

    // A killed game leaves no lock behind: the kernel drops it with the process.
    first.Signal(SIGKILL);
    first.Wait();
    RunResult after = Run({"--headless", "--seconds", "1", "--data-dir", data.string()});
    EXPECT_EQ(after.exit, 0) << after.err;
}

// SIGTERM and SIGINT end a headless run as they end a window (SDL makes them a quit): the
// profile saved, the state file and standard output written, exit status 0.
TEST_F(LiveProcessTest, AStoppedRunSavesAndExitsCleanly) {
    struct Case {
        int sig;
        bool bot;  // the bot prints its say on standard output at the end; it also saves as it plays
        bool window;
    } cases[] = {{SIGTERM, false, false}, {SIGINT, false, false}, {SIGTERM, true, false}, {SIGTERM, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.bot ? " with the bot" : "") + (c.window ? " in a window" : ""));
        fs::remove(state);
        fs::remove(log);
        Strings args = Forever(data, log, c.window);
        if (c.bot) args.push_back("--bot");
        Child game(args, dir / "out.txt", dir / "err.txt", c.window);
        ASSERT_TRUE(WaitUntil([&] { return LogHas(log, kStarted); }));
        if (!c.bot) fs::remove(data / "prefs.json");  // the menu saves nothing: only the way out brings it back
        game.Signal(c.sig);
        EXPECT_EQ(game.Wait(), 0) << ReadText(dir / "err.txt");
        EXPECT_TRUE(fs::exists(data / "prefs.json")) << "saved on the way out";
        EXPECT_EQ(Prefs().value("consent_agree", 0), 1);
        EXPECT_TRUE(Json::accept(ReadText(state))) << "the state file is written";
        if (c.bot) {
            EXPECT_NE(ReadText(dir / "out.txt").find("bot: stopped by the run's limit"), std::string::npos)
                << "standard output is flushed";
        }
    }
}

// A script line that cannot be done is said on stderr too; the run goes on and exits 0.
TEST_F(RunnerTest, AScriptLineThatCannotBeDoneIsSaidOnStderr) {
    SetPrefs({{"consent_agree", 1}, {"Level", 1}});
    struct Case {
        const char* line;
        const char* said;
    } cases[] = {
        {R"({"t":0.2,"press":"NoSuchButton"})", "vantor: Input script line 1: no active, interactable button named 'NoSuchButton'\n"},
        {R"({"t":0.2,"tap_node":"NoSuchGuard"})", "vantor: Input script line 1: no active node named 'NoSuchGuard' to tap\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RunResult r = PlayScript(1, {c.line});
        EXPECT_EQ(r.exit, 0);
        EXPECT_EQ(r.err, c.said);
    }
}

}  // namespace
