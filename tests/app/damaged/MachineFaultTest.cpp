// What a phone's storage does to the game's files besides damaging their bytes, through the real
// binary: a file that is a link to an endless device or a FIFO, leftovers of a save cut short,
// outboxes that lead out of the data folder or have used up their numbers, a full disk. Each is
// answered with one clear line or taken in stride; never a hang, a crash or a runaway memory use.
//
// A new fault is one row in Faults(): how to arrange it, and what the run must show.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/runner/RunnerSupport.h"
#include "tests/support/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;
using runnertest::Lines;
using runnertest::RunResult;
using Json = nlohmann::json;

class MachineFaultTest;

struct Fault {
    const char* name;
    // Arranges the fault in the test's folders; returns the run's options.
    std::function<std::vector<std::string>(MachineFaultTest&)> arrange;
    // Checks the finished run.
    std::function<void(MachineFaultTest&, const RunResult&)> check;
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class MachineFaultTest : public runnertest::RunnerTest, public ::testing::WithParamInterface<Fault> {
public:
    // The rows arrange and check through these.
    using RunnerTest::data, RunnerTest::dir, RunnerTest::log, RunnerTest::script, RunnerTest::state, RunnerTest::LogLines,
        RunnerTest::Prefs, RunnerTest::SetPrefs, RunnerTest::State;
    fs::path assets;

    MachineFaultTest() { wrapper = "timeout 120 "; }

    // Puts something that is no file at `at`.
    static void LinkToZero(const fs::path& at) {
        fs::remove(at);
        fs::create_symlink("/dev/zero", at);
    }
    static void Fifo(const fs::path& at) {
        fs::remove(at);
        ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
    }
    std::vector<std::string> WithAssets() {
        assets = flowtest::CopyAssets(dir / "assets");
        SetPrefs({{"consent_agree", 1}});
        return {"--assets", assets.string()};
    }
    void ExpectOneLine(const RunResult& r, int exit, const std::string& line) {
        EXPECT_EQ(r.exit, exit) << r.err;
        EXPECT_EQ(r.err, line + "\n");
    }
    void ExpectQuiet(const RunResult& r) {
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
    // A headless run with the log, the state file and the data folder; `more` options after them.
    std::vector<std::string> Headless(std::vector<std::string> more, bool timed = true) {
        std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--log", log.string(),
                                      "--state", state.string()};
        if (timed) args.insert(args.end(), {"--seconds", "2"});
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    int LogHas(const std::string& severity, const std::string& part) const {
        int n = 0;
        for (auto& l : LogLines()) n += l.severity == severity && l.text.find(part) != std::string::npos;
        return n;
    }
};

// An outbox of two whole lines, the last numbered `lastSeq`.
std::string OutboxLines(long lastSeq) {
    return R"({"seq":)" + std::to_string(lastSeq - 1) + R"(,"time":0.1,"event":"a","fields":{}})" "\n" +
           R"({"seq":)" + std::to_string(lastSeq) + R"(,"time":0.2,"event":"b","fields":{}})" "\n";
}

Fault AssetIsNoFile(const char* name, const char* file, void (*make)(const fs::path&)) {
    return {name,
            [=](MachineFaultTest& t) {
                auto args = t.WithAssets();
                make(t.assets / file);
                return t.Headless(args);
            },
            [=](MachineFaultTest& t, const RunResult& r) {
                EXPECT_EQ(r.exit, 2) << r.err;
                ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
                EXPECT_EQ(r.err.rfind("vantor: bad asset: " + (t.assets / file).string() + ": ", 0), 0u) << r.err;
                EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
            }};
}

Fault OptionIsNoFile(const char* name, const char* option, void (*make)(const fs::path&)) {
    return {name,
            [=](MachineFaultTest& t) {
                t.SetPrefs({{"consent_agree", 1}});
                make(t.script);
                return t.Headless({option, t.script.string()}, option != std::string("--replay"));
            },
            [](MachineFaultTest& t, const RunResult& r) {
                t.ExpectOneLine(r, 2, "vantor: " + t.script.string() + ": not a regular file");
            }};
}

Fault ProfileIsNoFile(const char* name, void (*make)(const fs::path&)) {
    return {name,
            [=](MachineFaultTest& t) {
                flowtest::WriteJson(t.data / "prefs.json.prev", {{"consent_agree", 1}, {"Level", 4}});
                make(t.data / "prefs.json");
                return t.Headless({});
            },
            [](MachineFaultTest& t, const RunResult& r) {
                t.ExpectQuiet(r);
                EXPECT_EQ(t.State()["profile"]["Level"], 4) << "the previous copy is loaded";
                EXPECT_EQ(t.LogHas("error", "not a regular file; moved aside to"), 1) << flowtest::ReadText(t.log);
            }};
}

std::vector<Fault> Faults() {
    using T = MachineFaultTest;
    return {
        AssetIsNoFile("AnimationIsALinkToDevZero", "Animations/Guard.json", T::LinkToZero),
        AssetIsNoFile("AnimationIsAFifo", "Animations/Guard.json", T::Fifo),
        AssetIsNoFile("SettingsIsAFifo", "Settings/GameSettings.json", T::Fifo),
        AssetIsNoFile("LevelIsALinkToDevZero", "Levels/1.tmj", T::LinkToZero),
        AssetIsNoFile("TemplateIsAFifo", "Templates/Vantor.json", T::Fifo),
        OptionIsNoFile("InputIsALinkToDevZero", "--input", T::LinkToZero),
        OptionIsNoFile("InputIsAFifo", "--input", T::Fifo),
        OptionIsNoFile("ReplayIsALinkToDevZero", "--replay", T::LinkToZero),
        OptionIsNoFile("ReplayIsAFifo", "--replay", T::Fifo),
        ProfileIsNoFile("ProfileIsALinkToDevZero", T::LinkToZero),
        ProfileIsNoFile("ProfileIsAFifo", T::Fifo),
        {"ProfileIsALinkToDevZeroWhileRecording",
         [](T& t) {
             flowtest::WriteJson(t.data / "prefs.json.prev", {{"consent_agree", 1}, {"Level", 4}});
             T::LinkToZero(t.data / "prefs.json");
             return t.Headless({"--record", (t.dir / "replay.jsonl").string()});
         },
         [](T& t, const RunResult& r) {
             t.ExpectQuiet(r);
             EXPECT_EQ(t.State()["profile"]["Level"], 4) << "the previous copy is loaded";
         }},
        // A hand edit that leaves a stray word after the ad network's key: the parser stops right
        // behind the key, and its message would quote it.
        {"StrayWordAfterTheAdKey",
         [](T& t) {
             auto args = t.WithAssets();
             const std::string key = flowtest::ReadJson(t.assets / "Settings/Services.json")["ironSourceAppId"];
             flowtest::WriteText(t.assets / "Settings/Services.json",
                                 "{\"type\": \"ServiceSettings\", \"ironSourceAppId\": \"" + key + "\" x}");
             return t.Headless(args);
         },
         [](T& t, const RunResult& r) {
             EXPECT_EQ(r.exit, 2);
             const std::string file = (t.assets / "Settings/Services.json").string();
             EXPECT_EQ(r.err, "vantor: bad asset: " + file + ": line 1, column 70: syntax error while parsing object\n");
             const std::string key = flowtest::ReadJson(flowtest::RealAssets() / "Settings/Services.json")["ironSourceAppId"];
             EXPECT_EQ(r.err.find(key.substr(key.size() - 6)), std::string::npos) << "the key is quoted";
             EXPECT_EQ(flowtest::ReadText(t.log).find(key.substr(key.size() - 6)), std::string::npos) << "the key is logged";
         }},
        {"LeftoverTemporaryIsADirectory",
         [](T& t) {
             fs::create_directories(t.data / "prefs.json.tmp" / "blocker");
             fs::create_directories(t.data / "prefs.json.prev.tmp" / "blocker");
             t.SetPrefs({{"Level", 2}});
             return t.Headless({"--input", t.script.string()});
         },
         [](T& t, const RunResult& r) {
             t.ExpectQuiet(r);
             EXPECT_EQ(t.Prefs()["consent_agree"], 1) << "the consent is saved";
             EXPECT_EQ(t.Prefs()["Level"], 2);
             EXPECT_EQ(t.LogHas("error", "could not save"), 0) << flowtest::ReadText(t.log);
         }},
        {"OutboxIsALinkOutOfTheFolder",
         [](T& t) {
             t.SetPrefs({{"consent_agree", 1}});
             flowtest::WriteText(t.dir / "elsewhere.jsonl", "");
             fs::create_symlink(t.dir / "elsewhere.jsonl", t.data / "analytics-ga.jsonl");
             return t.Headless({});
         },
         [](T& t, const RunResult& r) {
             t.ExpectQuiet(r);
             EXPECT_EQ(flowtest::ReadText(t.dir / "elsewhere.jsonl"), "") << "nothing written through the link";
             EXPECT_EQ(t.LogHas("error", "GameAnalytics - events are not recorded: cannot open"), 1)
                 << flowtest::ReadText(t.log);
             EXPECT_NE(flowtest::ReadText(t.data / "analytics-engine.jsonl"), "") << "the other outboxes go on";
         }},
        {"OutboxHasUsedUpItsNumbers",
         [](T& t) {
             t.SetPrefs({{"consent_agree", 1}});
             flowtest::WriteText(t.data / "analytics-ga.jsonl", OutboxLines(LONG_MAX));
             return t.Headless({});
         },
         [](T& t, const RunResult& r) {
             t.ExpectQuiet(r);
             EXPECT_EQ(flowtest::ReadText(t.data / "analytics-ga.jsonl"), OutboxLines(LONG_MAX)) << "left as it was";
             EXPECT_EQ(t.LogHas("error", "has used up its sequence numbers"), 1) << flowtest::ReadText(t.log);
         }},
    };
}

TEST_P(MachineFaultTest, IsAnsweredClearly) {
    fs::create_directories(data);
    flowtest::WriteText(script, std::string(runnertest::kAgree) + "\n");
    RunResult r = Run(GetParam().arrange(*this));
    ASSERT_NE(r.exit, 124) << "hung";
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss / 1024, 3000) << "memory must stay bounded";
    GetParam().check(*this, r);
}

// A data folder on a disk with no room left: the game plays on from memory, the player is told
// once on stderr and on screen while saves fail, and nothing more once a save works again.
TEST(FullDisk, IsToldOnceAndThePlayGoesOn) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    flowtest::TempDir dir;
    const fs::path disk = dir / "disk", data = disk / "data", state = dir / "state.json";
    fs::create_directories(disk);
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k"), 0) << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    flowtest::WritePrefs(data, {{"Level", 3}});
    flowtest::WriteText(dir / "input.jsonl", std::string(runnertest::kAgree) + "\n");
    {
        std::ofstream fill(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), block.size())) {
        }
    }
    auto run = [&] {
        const std::string cmd = "timeout 120 " + runnertest::Quote(VANTOR_BINARY) + " --headless --seconds 2" +
                                " --data-dir " + runnertest::Quote(data.string()) + " --state " +
                                runnertest::Quote(state.string()) + " --input " +
                                runnertest::Quote((dir / "input.jsonl").string()) + " 2>" +
                                runnertest::Quote((dir / "err.txt").string()) + " >/dev/null";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(run(), 0) << flowtest::ReadText(dir / "err.txt");
    EXPECT_EQ(flowtest::ReadText(dir / "err.txt"), "vantor: Progress could not be saved: disk full\n");
    Json s = flowtest::ReadJson(state);
    EXPECT_EQ(s["profile"]["consent_agree"], 1) << "the game goes on from memory";
    EXPECT_EQ(s["notice"], "Progress could not be saved: disk full");
    EXPECT_EQ(flowtest::ReadJson(data / "prefs.json"), Json({{"Level", 3}})) << "the last good save is kept";

    fs::remove(disk / "filler");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(flowtest::ReadText(dir / "err.txt"), "") << "nothing more once saves work";
    EXPECT_FALSE(flowtest::ReadJson(state).contains("notice"));
    EXPECT_EQ(flowtest::ReadJson(data / "prefs.json")["consent_agree"], 1);
}

INSTANTIATE_TEST_SUITE_P(Storage, MachineFaultTest, ::testing::ValuesIn(Faults()),
                         [](const auto& info) { return std::string(info.param.name); });

// A script near the size limit is read line by line: the run holds the commands, never the text
// or copies of it. Its lines are long (padded), so the commands are few and the text is most.
TEST(LargeInputScript, IsReadWithoutCopiesOfTheText) {
    flowtest::TempDir dir;
    // The largest run so far. The script is written straight to the file: the run's shell starts as
    // a copy of this process, so this process holds no copy of the text either.
    auto peakMbOfRun = [&](long paddedLines) {
        {
            std::ofstream out(dir / "input.jsonl", std::ios::binary);
            out << runnertest::kAgree << "\n";
            const std::string line = R"({"t":1.5,"move":[10,10]})" + std::string(1000, ' ') + "\n";
            for (long i = 0; i < paddedLines; ++i) out << line;
        }
        // The sanitizer keeps freed memory aside for a while (a quarter of a gigabyte): kept small
        // here, what stays is what the run holds.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string cmd = "ASAN_OPTIONS=" + runnertest::Quote(std::string(asan ? asan : "") + ":quarantine_size_mb=1") +
                                " timeout 600 " + runnertest::Quote(VANTOR_BINARY) +
                                " --headless --seconds 1 --data-dir " + runnertest::Quote((dir / "data").string()) +
                                " --input " + runnertest::Quote((dir / "input.jsonl").string()) + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return usage.ru_maxrss / 1024;
    };
    const long small = peakMbOfRun(0);
    const long large = peakMbOfRun((62 << 20) / 1025);  // 62 MB
    RecordProperty("peak_mb_small_script", static_cast<int>(small));
    RecordProperty("peak_mb_62mb_script", static_cast<int>(large));
    EXPECT_LT(large - small, 40) << "MB more than a run of a one-line script: a 62 MB text was held";
}

}  // namespace
