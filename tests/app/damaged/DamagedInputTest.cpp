// Every file the game reads, damaged in every way files get damaged, through the real binary:
// a bad asset stops start-up with one message naming file and field (exit 2); a damaged profile
// gives way to its previous copy and the run goes on; a bad input script line is named (exit 2).
// Never a crash, a sanitizer report, a hang or a runaway memory use.
//
// A new file the game reads is one row in InputFiles(); a new kind of reader (another parser)
// is one Reader entry with where its file goes and what a refusal looks like.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/damaged/Damage.h"
#include "tests/app/runner/RunnerSupport.h"
#include "tests/support/GameTestSupport.h"
#include "tools/touchbot/TouchBot.h"

namespace {

namespace fs = std::filesystem;
using damaged::DamageKind;
using flowtest::ReadText;
using flowtest::WriteText;
using Json = nlohmann::json;

enum class Reader { Asset, Profile, InputScript };

struct InputFile {
    std::string name;
    Reader reader;
    fs::path path;  // inside the assets for Asset
    bool tryLarge = false;
};

// A profile with progress, and the save before it, which is what the previous copy holds.
Json Profile(int level) {
    return {{"consent_agree", 1}, {"Level", level}, {"Money", 120}, {"Keys", 1}, {"Prestige", 0}, {"Audio", 1},
            {"SkinUpgradeLevel", 2}, {"Skins", R"(["reg_standard_male"])"}, {"ActiveSkin", "reg_standard_male"},
            {"Quests", "[null,null,null]"}, {"PremiumSkins", R"([{"Id":"prem_robot","Counter":1}])"}};
}
constexpr int kCurrentLevel = 3, kPreviousLevel = 2;

std::vector<InputFile> InputFiles() {
    std::vector<InputFile> files;
    const fs::path root = flowtest::RealAssets();
    std::vector<fs::path> found;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json") found.push_back(fs::relative(e.path(), root));
    std::sort(found.begin(), found.end());
    std::vector<std::string> largeTried;
    for (auto& p : found) {
        std::string folder = p.begin()->string();
        bool large = std::find(largeTried.begin(), largeTried.end(), folder) == largeTried.end();
        if (large) largeTried.push_back(folder);
        files.push_back({p.string(), Reader::Asset, p, large});
    }
    files.push_back({"profile", Reader::Profile, {}, true});
    files.push_back({"input_script", Reader::InputScript, {}, true});
    return files;
}

struct Case {
    InputFile file;
    DamageKind damage;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file.name << " " << c.damage.name; }

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (auto& f : InputFiles())
        for (auto& d : damaged::DamageKinds())
            if (!d.large || f.tryLarge) out.push_back({f, d});
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.file.name + "_" + info.param.damage.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

using runnertest::Quote;

using runnertest::Lines;

// Fields whose value is a secret of the publisher: no message may quote it, not even in part.
struct SecretField {
    const char* file;
    const char* field;
};
constexpr SecretField kSecretFields[] = {{"Settings/Services.json", "ironSourceAppId"}};

// The pieces of a secret a message could quote: every run of 5 characters of it (those the
// program's own name holds aside, as every message starts "vantor: ").
std::vector<std::string> SecretPieces(const std::string& secret) {
    std::vector<std::string> pieces;
    for (size_t i = 0; i + 5 <= secret.size(); ++i)
        if (std::string("vantor").find(secret.substr(i, 5)) == std::string::npos) pieces.push_back(secret.substr(i, 5));
    return pieces;
}

class DamagedInputTest : public ::testing::TestWithParam<Case> {
protected:
    flowtest::TempDir dir;
    fs::path assets = flowtest::RealAssets();
    fs::path data = dir / "data";
    fs::path script = dir / "input.jsonl";
    fs::path log = dir / "log.txt";
    fs::path state = dir / "state.json";

    struct Outcome {
        int exit = -1;
        int signal = 0;
        std::string err;
        long maxRssMb = 0;
    };

    Outcome Run(const std::vector<std::string>& args) {
        // A hang shows as the timeout's status 124.
        std::string cmd = "timeout 300 " + Quote(VANTOR_BINARY);
        for (auto& a : args) cmd += " " + Quote(a);
        const fs::path err = dir / "stderr.txt";
        cmd += " >/dev/null 2>" + Quote(err.string());
        int status = std::system(cmd.c_str());
        Outcome o;
        if (WIFEXITED(status)) o.exit = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
        o.err = ReadText(err);
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        o.maxRssMb = usage.ru_maxrss / 1024;
        return o;
    }

    std::vector<std::string> ErrorLines() {
        std::vector<std::string> out;
        for (auto& l : Lines(ReadText(log)))
            if (l.rfind("error\t", 0) == 0) out.push_back(l.substr(6));
        return out;
    }
};

TEST_P(DamagedInputTest, IsAnsweredClearly) {
    const Case& c = GetParam();
    std::string original;
    fs::path target;
    std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--log", log.string(), "--state",
                                  state.string()};
    switch (c.file.reader) {
        case Reader::Asset:
            assets = flowtest::CopyAssets(dir / "assets");
            target = assets / c.file.path;
            original = ReadText(target);
            flowtest::WritePrefs(data, {{"consent_agree", 1}});
            args.insert(args.end(), {"--assets", assets.string(), "--seconds", "1"});
            break;
        case Reader::Profile:
            target = data / "prefs.json";
            original = Profile(kCurrentLevel).dump(2);
            WriteText(data / "prefs.json.prev", Profile(kPreviousLevel).dump(2));
            args.insert(args.end(), {"--seconds", "1"});
            break;
        case Reader::InputScript:
            target = script;
            original = tools::TouchBotScript(1, 4);
            flowtest::WritePrefs(data, {{"consent_agree", 1}});
            args.insert(args.end(), {"--input", script.string(), "--seconds", "4"});
            break;
    }
    auto bytes = c.damage.apply(original, c.file.reader == Reader::InputScript);
    if (!bytes || *bytes == original) GTEST_SKIP() << "this damage does not change this file";
    WriteText(target, *bytes);

    Outcome o = Run(args);
    RecordProperty("exit", o.exit);  // for a table of outcomes: --gtest_output=json
    ASSERT_EQ(o.signal, 0) << "killed by signal " << o.signal << "\n" << o.err;
    ASSERT_NE(o.exit, 124) << "hung";
    EXPECT_EQ(o.err.find("Sanitizer"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("runtime error"), std::string::npos) << o.err;
    EXPECT_LT(o.maxRssMb, 3000) << "memory must stay bounded";

    const std::vector<std::string> errLines = Lines(o.err);
    switch (c.file.reader) {
        case Reader::Asset: {
            if (c.damage.alwaysBad) {
                EXPECT_EQ(o.exit, 2);
            }
            if (o.exit == 0) {
                EXPECT_TRUE(o.err.empty()) << o.err;
                break;
            }
            for (const SecretField& secret : kSecretFields) {
                if (c.file.name != secret.file) continue;
                const std::string value = Json::parse(original)[secret.field];
                for (const std::string& piece : SecretPieces(value)) {
                    EXPECT_EQ(o.err.find(piece), std::string::npos) << "the secret is quoted: " << o.err;
                    EXPECT_EQ(ReadText(log).find(piece), std::string::npos) << "the secret is logged";
                }
            }
            ASSERT_EQ(o.exit, 2) << o.err;
            ASSERT_EQ(errLines.size(), 1u) << o.err;
            const std::string head = "vantor: bad asset: " + target.string() + ": ";
            ASSERT_EQ(errLines[0].rfind(head, 0), 0u) << errLines[0];
            // "<field>: <problem>" or "line L, column C: <parser message>"; only damage to the
            // document as a whole has no field to name.
            std::string rest = errLines[0].substr(head.size());
            if (!c.damage.wholeFile) {
                EXPECT_NE(rest.find(": "), std::string::npos) << errLines[0];
            }
            EXPECT_FALSE(fs::exists(state));
            break;
        }
        case Reader::Profile: {
            ASSERT_EQ(o.exit, 0) << o.err;
            EXPECT_TRUE(o.err.empty()) << o.err;
            Json s = Json::parse(ReadText(state));
            // Whatever cannot be read as a profile gives way to the previous copy; missing
            // entries (an older build wrote fewer) are read as they are, and counts below their
            // least value are repaired in place, each logged, the newer progress kept.
            const std::string damage = c.damage.name;
            if (damage == "NegativeNumbers") {
                const std::vector<std::string> errors = ErrorLines();
                EXPECT_EQ(s["profile"]["Level"], 0) << "repaired, not the previous copy's " << kPreviousLevel;
                EXPECT_EQ(s["profile"]["Money"], -121) << "a balance may be below zero";
                for (const char* repair : {"Player - stored \"Level\" is out of range (-4), using 0",
                                           "Player - stored \"Keys\" is out of range (-2), using 0",
                                           "Player - stored \"SkinUpgradeLevel\" is out of range (-3), using 1"})
                    EXPECT_EQ(std::count(errors.begin(), errors.end(), repair), 1) << repair << "\n" << ReadText(log);
                for (auto& e : errors) EXPECT_EQ(e.find("loaded the previous copy"), std::string::npos) << e;
            } else if (damage != "MissingFields") {
                EXPECT_EQ(s["profile"]["Level"], kPreviousLevel) << "the previous copy is loaded";
                int told = 0;
                for (auto& e : ErrorLines())
                    told += e.find("moved aside to") != std::string::npos &&
                            e.find("loaded the previous copy") != std::string::npos;
                EXPECT_EQ(told, 1) << ReadText(log);
                // The quest slots filled at start-up may save already: if so, the previous copy's progress.
                if (fs::exists(data / "prefs.json"))
                    EXPECT_EQ(Json::parse(ReadText(data / "prefs.json"))["Level"], kPreviousLevel);
            } else {
                EXPECT_EQ(s["profile"]["Level"], kCurrentLevel);
                EXPECT_TRUE(ErrorLines().empty()) << ReadText(log);
            }
            break;
        }
        case Reader::InputScript: {
            if (c.damage.alwaysBad) {
                EXPECT_EQ(o.exit, 2);
            }
            if (o.exit == 0) break;
            ASSERT_EQ(o.exit, 2) << o.err;
            ASSERT_EQ(errLines.size(), 1u) << o.err;
            EXPECT_EQ(errLines[0].rfind("vantor: " + script.string() + ": line ", 0), 0u) << errLines[0];
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedInputTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
