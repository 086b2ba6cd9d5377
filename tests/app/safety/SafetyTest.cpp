// Safe by construction, checked through the real binary: links come only from the settings and
// only as plain http(s) addresses; a key or secret given in a setting never reaches a log line,
// the state snapshot, the profile, an outbox or the console.
//
// A new secret setting is one row in SecretSettings(): the file and JSON pointer where the game
// reads it. The scan covers every file the run writes, so new outputs are covered by themselves.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/runner/RunnerSupport.h"
#include "tests/support/GameTestSupport.h"
#include "tools/touchbot/TouchBot.h"

namespace {

namespace fs = std::filesystem;
using flowtest::Json;
using flowtest::ReadText;

using runnertest::Quote;

class SafetyTest : public ::testing::Test {
protected:
    flowtest::TempDir dir;
    fs::path assets = flowtest::CopyAssets(dir / "assets");
    fs::path out = dir / "out";  // every file the run writes goes under here
    fs::path data = out / "data";

    int Run(double seconds, const std::string& script = "") {
        fs::create_directories(data);
        std::string cmd = Quote(VANTOR_BINARY) + " --headless --seconds " + std::to_string(seconds) +
                          " --assets " + Quote(assets.string()) + " --data-dir " + Quote(data.string()) +
                          " --log " + Quote((out / "log.txt").string()) + " --state " +
                          Quote((out / "state.json").string());
        if (!script.empty()) {
            flowtest::WriteText(out / "input.jsonl", script);
            cmd += " --input " + Quote((out / "input.jsonl").string());
        }
        cmd += " >" + Quote((out / "stdout.txt").string()) + " 2>" + Quote((out / "stderr.txt").string());
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// ---- links ----

struct BadLink {
    const char* name;
    const char* field;
    const char* link;
};
void PrintTo(const BadLink& c, std::ostream* os) { *os << c.name; }

class BadLinkTest : public SafetyTest, public ::testing::WithParamInterface<BadLink> {};

TEST_P(BadLinkTest, StopsStartUpNamingTheSetting) {
    const BadLink& c = GetParam();
    const fs::path file = assets / "Settings" / "AppSettings.json";
    flowtest::PatchJson(file, [&](Json& j) { j[c.field] = c.link; });
    EXPECT_EQ(Run(1), 2);
    EXPECT_EQ(ReadText(out / "stderr.txt"), "vantor: bad asset: " + file.string() + ": " + c.field +
                                                ": must be an http or https address with a plain host name\n");
}

INSTANTIATE_TEST_SUITE_P(
    AppSettings, BadLinkTest,
    ::testing::Values(BadLink{"Script", "TermsOfUseLink", "javascript:alert(1)"},
                      BadLink{"LocalFile", "PrivacyPolicyLink", "file:///etc/passwd"},
                      BadLink{"SpaceSplitsArguments", "PrivacyPolicyLink", "https://vantor.example.com/a --new-window"},
                      BadLink{"OptionInsteadOfAddress", "TermsOfUseLink", "--help"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- secrets ----

struct SecretSetting {
    std::string file;     // inside the assets
    std::string pointer;  // JSON pointer to the value
};

// Every setting that holds a key or secret. The ad service's app key joins here when it lands.
std::vector<SecretSetting> SecretSettings() {
    return {
        {"Settings/Services.json", "/ironSourceAppId"},  // the ad network's app key
    };
}

TEST_F(SafetyTest, APlantedKeyReachesNoOutput) {
    const std::string key = "k3y-PLANTED-7f2c9e41d0";
    for (auto& s : SecretSettings())
        flowtest::PatchJson(assets / s.file, [&](Json& j) { j[Json::json_pointer(s.pointer)] = key; });
    // Consent (its links too), levels played, pauses that save: the paths that log and store.
    std::string script = "{\"t\":0.05,\"press\":\"TermsOfUseButton\"}\n{\"t\":0.08,\"press\":\"PrivacyPolicyButton\"}\n";
    script += tools::TouchBotScript(3, 30);
    ASSERT_EQ(Run(30, script), 0) << ReadText(out / "stderr.txt");
    ASSERT_TRUE(fs::exists(data / "prefs.json"));
    ASSERT_TRUE(fs::exists(out / "state.json"));

    int scanned = 0;
    for (auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file() || e.path().filename() == "input.jsonl") continue;
        ++scanned;
        EXPECT_EQ(ReadText(e.path()).find(key), std::string::npos) << "the key leaked into " << e.path();
    }
    EXPECT_GE(scanned, 5) << "log, state, stdout, stderr and the profile at least";
}

}  // namespace
