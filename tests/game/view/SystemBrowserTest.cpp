// Consent links: which addresses may reach the browser, and how a launcher that cannot open
// one is noticed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/run/LinkNotice.h"
#include "game/run/SystemBrowser.h"

namespace {

namespace fs = std::filesystem;
using Vantor::SystemBrowser;

// Both texts have to match what SystemBrowser logs, since the tests find out about a failure by
// counting log entries with them.
constexpr const char* kFailed = "Could not open the link in the system browser";
constexpr const char* kRefused = "Refusing to open a link that is not an http or https address";

// The semicolon rows show that place matters: it is accepted inside a path, as in /a/b;c=1, while
// the address with one straight after its host is refused. The port rows are refused for an empty
// port and for one of six digits.
TEST(SystemBrowserAddressTest, OpensOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://example.com/terms", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/privacy?lang=en#top", true},
        {"https://sub.example-site.co.uk:8443/a/b;c=1", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"http://x; rm -rf /", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/\trest", false},
        {"https://exa\"mple.com", false},
        {"https://example.com/`id`", false},
        {"https://example.com/<script>", false},
        {"https://", false},
        {"http:///path", false},
        {"https://:443/path", false},
        {"https://-rf.example.com", false},
        {"https://user@example.com", false},
        {"https://example.com:/x", false},
        {"https://example.com:123456", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemBrowser::IsSafeAddress(c.url), c.safe) << "'" << c.url << "'";
}

// The launcher runs with PATH pointing at a folder of our own, so "xdg-open" is whatever the
// test puts there (or nothing).
class SystemBrowserLaunchTest : public ::testing::Test {
protected:
    // The old PATH is saved before it is replaced. Clearing the launcher sends Open to xdg-open
    // again and drops any lambda an earlier test left behind, which may refer to that test's
    // locals.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vantor_browser_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", dir.c_str(), 1);
        SystemBrowser::launcher = nullptr;
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The unnamed stream closes at the end of its statement, so the script is complete and no
    // longer open for writing when it is made executable and later run. The shell is named by its
    // full path because PATH holds nothing but the test folder.
    void FakeXdgOpen(const std::string& body) {
        fs::path script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        ::chmod(script.c_str(), 0755);
    }
    // Reaps the launcher until it has exited (it sleeps a moment first).
    void PollUntilLogged(const std::string& text, int before) {
        // Gives up after 400 rounds of 10 ms, about 4 seconds. Nothing is reported on a timeout;
        // the caller's own check of the count then fails.
        for (int i = 0; i < 400 && engine::Log::Count(text) == before; ++i) {
            ::usleep(10000);
            SystemBrowser::Poll();
        }
    }

    fs::path dir;
    std::string savedPath;
};

TEST_F(SystemBrowserLaunchTest, RefusedAddressIsNeverLaunched) {
    // Earlier tests may have logged the same text, so the count is compared with its value before
    // the call, not with a fixed number.
    int refused = engine::Log::Count(kRefused);
    bool called = false;
    // The assignment also yields true, so a wrongly launched address would both set the flag and
    // make Open report success.
    SystemBrowser::launcher = [&](const std::string&) { return called = true; };
    EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd"));
    EXPECT_FALSE(called);
    EXPECT_EQ(engine::Log::Count(kRefused), refused + 1);
}

// No script is written here, so the lookup of xdg-open finds nothing. That failure is known at
// once: Open itself returns false and logs it, without a Poll.
TEST_F(SystemBrowserLaunchTest, MissingXdgOpenIsLoggedAsAFailure) {
    int failed = engine::Log::Count(kFailed);
    EXPECT_FALSE(SystemBrowser::Open("https://example.com/terms"));
    EXPECT_EQ(engine::Log::Count(kFailed), failed + 1);
}

TEST_F(SystemBrowserLaunchTest, LauncherThatFindsNoBrowserIsReportedByPollWithoutStallingOpen) {
    FakeXdgOpen("exit 3");
    int failed = engine::Log::Count(kFailed);
    EXPECT_TRUE(SystemBrowser::Open("https://example.com/terms")) << "started; its end is not awaited";
    EXPECT_TRUE(SystemBrowser::Busy());
    PollUntilLogged(kFailed, failed);
    EXPECT_EQ(engine::Log::Count(kFailed), failed + 1);
    EXPECT_FALSE(SystemBrowser::Busy());
}

TEST_F(SystemBrowserLaunchTest, AddressArrivesAsOneArgumentUntouchedByAShell) {
    fs::path seen = dir / "seen.txt";
    // The script writes its argument count, a bar and its first argument. Had a shell read the
    // address, it would have split it at & and ; and replaced $(id) with a command's output.
    FakeXdgOpen("printf '%s|%s' \"$#\" \"$1\" > '" + seen.string() + "'");
    int failed = engine::Log::Count(kFailed);
    const std::string url = "https://example.com/x?a=1&b=$(id);c";
    EXPECT_TRUE(SystemBrowser::Open(url));
    // Waits on Busy instead of the log, because a launcher that succeeds logs no failure to wait
    // for. Once it has exited, seen.txt is complete.
    for (int i = 0; i < 400 && SystemBrowser::Busy(); ++i) {
        ::usleep(10000);
        SystemBrowser::Poll();
    }
    std::ifstream in(seen);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + url);
    EXPECT_EQ(engine::Log::Count(kFailed), failed);
}

TEST_F(SystemBrowserLaunchTest, SlowLauncherThatFailsLaterIsReportedByPoll) {
    // sleep needs its full path, as the script inherits the replaced PATH. The 0.6 seconds keep
    // the launcher alive past Open, so the failure cannot be logged yet when the count is first
    // checked.
    FakeXdgOpen("/bin/sleep 0.6\nexit 4");
    int failed = engine::Log::Count(kFailed);
    EXPECT_TRUE(SystemBrowser::Open("https://example.com/privacy")) << "still running: taken as working";
    EXPECT_EQ(engine::Log::Count(kFailed), failed);
    PollUntilLogged(kFailed, failed);
    EXPECT_EQ(engine::Log::Count(kFailed), failed + 1);
}

TEST_F(SystemBrowserLaunchTest, ReplacedLauncherGetsTheCheckedAddress) {
    std::string got;
    SystemBrowser::launcher = [&](const std::string& url) {
        got = url;
        return false;
    };
    int failed = engine::Log::Count(kFailed);
    EXPECT_FALSE(SystemBrowser::Open("https://example.com/terms"));
    EXPECT_EQ(got, "https://example.com/terms");
    // A replaced launcher that returns false is logged with the same text as a missing xdg-open.
    EXPECT_EQ(engine::Log::Count(kFailed), failed + 1);
    // The lambda writes to a local of this test, so it must not stay installed.
    SystemBrowser::launcher = nullptr;
}

// The player hears of every failure: a notice shows for a few seconds, whether the address
// was refused, the launcher could not start or it failed later.
TEST_F(SystemBrowserLaunchTest, FailureShowsTheLinkNoticeForAFewSeconds) {
    engine::World world;
    world.RegisterScene("Notice", [](engine::Scene&) {});
    world.LoadScene("Notice");
    world.CompleteSceneLoads();
    engine::Scene* scene = world.GetScene("Notice");
    // The message is a root of its own, apart from the node that carries the notice, so hiding it
    // leaves the notice's node active.
    engine::Node* message = scene->CreateRoot("LinkFailed");
    auto notice = std::make_unique<Vantor::LinkNotice>();
    notice->message = message;
    // Ownership moves to the node; the plain pointer is kept to call the component and to reach
    // its node at the end.
    auto* n = static_cast<Vantor::LinkNotice*>(scene->CreateRoot("Notice")->AddComponent(std::move(notice)));
    world.Step(1.0f / 60);
    EXPECT_FALSE(message->ActiveSelf());

    SystemBrowser::launcher = [](const std::string&) { return false; };
    EXPECT_FALSE(SystemBrowser::Open("https://example.com/terms"));
    EXPECT_TRUE(message->ActiveSelf());
    // 182 steps of 1/60 second make about 3.03 seconds, just past three, with two steps to spare
    // for rounding.
    for (int i = 0; i < 60 * 3 + 2; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(message->ActiveSelf()) << "gone after its time";

    SystemBrowser::Open("javascript:alert(1)");
    EXPECT_TRUE(message->ActiveSelf()) << "a refused address is a failure too";

    SystemBrowser::launcher = nullptr;
    FakeXdgOpen("exit 3");
    // Shows the notice directly, then lets it run out. With the message known to be hidden, its
    // next appearance can only come from the failure that Poll reports.
    n->HandleLinkFailed();
    for (int i = 0; i < 60 * 3 + 2; ++i) world.Step(1.0f / 60);
    ASSERT_FALSE(message->ActiveSelf());
    int failed = engine::Log::Count(kFailed);
    EXPECT_TRUE(SystemBrowser::Open("https://example.com/privacy"));
    PollUntilLogged(kFailed, failed);
    EXPECT_TRUE(message->ActiveSelf()) << "reported by Poll after the launcher exited";

    // Destroying the notice has to take its listener off Failed, or a later failure would call
    // into a component that no longer exists.
    size_t listeners = SystemBrowser::Failed.Count();
    world.DestroyImmediate(&n->node());
    EXPECT_EQ(SystemBrowser::Failed.Count(), listeners - 1);
}

}  // namespace
