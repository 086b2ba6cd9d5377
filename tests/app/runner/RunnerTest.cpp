// The vantor binary end to end: command line, input scripts, log and state files, the
// preference file, bad assets, and the scene flow as a player's first runs see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "RunnerSupport.h"
#include "tests/support/ProfileShape.h"

namespace {

using namespace runnertest;
using flowtest::CopyAssets;
using flowtest::PatchJson;
using Strings = std::vector<std::string>;

// ---- command line ----

TEST_F(RunnerTest, HelpListsEveryOption) {
    // Help needs neither a run mode nor a time limit, and it counts as success: the text goes to
    // standard output and nothing to standard error.
    RunResult r = Run({"--help"});
    EXPECT_EQ(r.exit, 0);
    for (const char* option : {"--headless", "--dt", "--seconds", "--frames", "--data-dir", "--assets", "--seed",
                               "--input", "--log", "--state", "--screenshot", "--ads", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(r.err.empty());
}

struct BadArgs {
    const char* name;
    Strings args;
    // Without the "vantor: " prefix and the closing newline, which the test adds.
    const char* message;
};
// GoogleTest finds this by the parameter's type and uses it when it prints a case, in place of its
// own rendering of the struct.
void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.name; }

class BadCommandLineTest : public RunnerTest, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(BadCommandLineTest, ExitsWithTwoAndOneMessage) {
    const BadArgs& c = GetParam();
    // The state path is given so that its absence afterwards means something. The case's own
    // options come last, and the base sets no time limit, which the NoLimit case relies on.
    Strings args{"--headless", "--data-dir", data.string(), "--state", state.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = Run(args);
    EXPECT_EQ(r.exit, 2);
    // Compared whole, so a second message or a usage text after the first would fail the case.
    EXPECT_EQ(r.err, std::string("vantor: ") + c.message + "\n");
    EXPECT_FALSE(fs::exists(state)) << "nothing ran";
}

// Most cases carry a valid --seconds 1 beside the faulty option; otherwise the missing limit would
// be a second mistake in the same command. The lambda turns each name into part of the test's
// name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLineTest,
    ::testing::Values(
        BadArgs{"Unknown", {"--seconds", "1", "--bogus"}, "unknown option '--bogus' (see --help)"},
        BadArgs{"NotANumber", {"--seconds", "abc"}, "--seconds expects a number, got 'abc'"},
        BadArgs{"NaNSeconds", {"--seconds", "nan"}, "--seconds expects a number, got 'nan'"},
        BadArgs{"EndlessSeconds", {"--seconds", "inf"}, "--seconds expects a number, got 'inf'"},
        BadArgs{"NegativeSeconds", {"--seconds", "-1"}, "--seconds expects a time of at least 0"},
        BadArgs{"ZeroDt", {"--seconds", "1", "--dt", "0"}, "--dt expects seconds above 0 and at most 1"},
        BadArgs{"LongDt", {"--seconds", "1", "--dt", "1.5"}, "--dt expects seconds above 0 and at most 1"},
        BadArgs{"FractionalFrames", {"--frames", "1.5"}, "--frames expects a whole number of at least 0, got '1.5'"},
        BadArgs{"HugeSeed", {"--seconds", "1", "--seed", "1e30"},
                "--seed expects a whole number of at least 0, got '1e30'"},
        BadArgs{"Screenshot", {"--seconds", "1", "--screenshot", "5"}, "--screenshot expects T:FILE, got '5'"},
        BadArgs{"UnknownSdk", {"--seconds", "1", "--sdk", "ads=never"}, "unknown option '--sdk' (see --help)"},
        BadArgs{"MissingValue", {"--seconds"}, "--seconds needs a value"},
        BadArgs{"UnknownAdsMode", {"--seconds", "1", "--ads", "always"},
                "--ads expects finish, skip, fail or none, got 'always'"},
        BadArgs{"NoLimit", {}, "--headless needs --seconds or --frames"},
        BadArgs{"LogNotWritable", {"--seconds", "1", "--log", "/nonexistent-dir/log.txt"},
                "--log: cannot write /nonexistent-dir/log.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- input scripts ----

struct BadLine {
    const char* name;
    const char* line;
    const char* problem;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }

class BadScriptLineTest : public RunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadScriptLineTest, StopsTheRunNamingTheLine) {
    RunResult r = PlayScript(2, {R"({"t":0.5,"press":"AgreeButton"})", "", GetParam().line});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "vantor: " + script.string() + ": line 3: " + GetParam().problem + "\n");
    EXPECT_FALSE(fs::exists(state));
}

// The valid first line sits at 0.5 s, so Unsorted goes back in time with its 0.2. The cases about
// actions use 1 to keep the order right and leave a single mistake. NegativeTime breaks the order
// as well, and its message shows that the range is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScriptLineTest,
    ::testing::Values(
        BadLine{"NotJson", "tap 1 2", "not a JSON object"},
        BadLine{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadLine{"NoTime", R"({"tap":[1,2]})", "\"t\" (seconds) is missing or not a number"},
        BadLine{"NegativeTime", R"({"t":-1,"tap":[1,2]})", "\"t\" must be at least 0"},
        BadLine{"Unsorted", R"({"t":0.2,"tap":[1,2]})", "lines must be sorted by \"t\""},
        BadLine{"NoAction", R"({"t":1})", "no action (down, move, up, tap, tap_world, tap_node, hold_world, press, pause, key)"},
        BadLine{"UnknownKey", R"({"t":1,"key":"Q"})", "\"key\" expects S, Escape or F11"},
        BadLine{"TwoActions", R"({"t":1,"down":[1,2],"up":[1,2]})", "more than one action (\"down\" and \"up\")"},
        BadLine{"ShortPoint", R"({"t":1,"tap":[1]})", "\"tap\" expects [x, y], two numbers"},
        BadLine{"HoldWithoutTime", R"({"t":1,"hold_world":[1,2]})", "\"hold_world\" needs \"for\", a time of at least 0"},
        BadLine{"PauseNotBool", R"({"t":1,"pause":1})", "\"pause\" expects true or false"},
        BadLine{"NodeNotAName", R"({"t":1,"tap_node":5})", "\"tap_node\" expects a node name"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message has no line number because no line was ever read, and the status is the same 2 as
// for a malformed script.
TEST_F(RunnerTest, MissingScriptFileIsAnError) {
    RunResult r = Play(1, {"--input", (dir / "none.jsonl").string()});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "vantor: " + (dir / "none.jsonl").string() + ": cannot be read\n");
}

// A well-formed line whose target is absent is not a malformed script: it costs an error entry and
// the run still exits 0. StartButton is missing because a fresh profile opens on the consent
// screen, and Enemy_9 is missing there too. Agreeing at 0.3 s starts level 0, so Enemy_1 can be
// tapped at 1.5 s.
TEST_F(RunnerTest, LineNamingNoTargetIsLoggedAndSkipped) {
    RunResult r = PlayScript(2, {R"({"t":0.1,"press":"StartButton"})", R"({"t":0.2,"tap_node":"Enemy_9"})",
                                 R"({"t":0.3,"press":"AgreeButton"})", R"({"t":1.5,"tap_node":"Enemy_1"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(LogCount("error", "Input script line 1: no active, interactable button named 'StartButton'"), 1);
    EXPECT_EQ(LogCount("error", "Input script line 2: no active node named 'Enemy_9' to tap"), 1);
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted 0"), 1) << "the later lines still ran";
    for (auto& l : LogLines()) EXPECT_EQ(l.text.find("line 4"), std::string::npos) << "Enemy_1 is there to tap";
}

// ---- log and state ----

TEST_F(RunnerTest, LogHasOneEntryPerLineAsSeverityTabText) {
    // Both lines have t 0.1: equal times pass the sort check, and the failed first press does not
    // hold back the second.
    RunResult r = PlayScript(2, {R"({"t":0.1,"press":"Nothing"})", kAgree});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::string raw = ReadText(log);
    ASSERT_FALSE(raw.empty());
    // The last entry must be closed as well, so that a reader can tell a complete line from one
    // cut short.
    EXPECT_EQ(raw.back(), '\n');
    // The whole line has to match, so an entry with an empty text fails, and so does the second
    // half of a text that was broken over two lines.
    const std::regex line("(info|warning|error)\t.+");
    for (auto& l : Lines(raw)) EXPECT_TRUE(std::regex_match(l, line)) << l;
    EXPECT_EQ(LogCount("info", "Audio set True"), 1);
    EXPECT_EQ(LogCount("error", "Input script line 1: no active, interactable button named 'Nothing'"), 1);
}

TEST_F(RunnerTest, StateListsScenesScreensProfileLevelAndCharacters) {
    // With a saved Level of 1 the game stops at the menu, hence the press on StartButton. Levels
    // count from 0, so this is the second one.
    SetPrefs({{"consent_agree", 1}, {"Level", 1}});
    RunResult r = PlayScript(3, {R"({"t":0.5,"press":"StartButton"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    Json s = State();
    EXPECT_NEAR(s["time"].get<double>(), 3.0, 1e-3);
    // No --dt is given, so the default step applies: 3 s at 60 steps a second make 180 frames.
    EXPECT_EQ(s["frame"], 180);
    EXPECT_EQ(s["scenes"], Json({"GameEnterScene", "1"}));
    EXPECT_EQ(s["profile"]["consent_agree"], 1);
    EXPECT_EQ(s["profile"]["Level"], 1);
    EXPECT_NE(std::find(s["screens"].begin(), s["screens"].end(), "VantorUi"), s["screens"].end());

    const Json& level = s["level"];
    // Collecting the names into a set makes the check exact in both directions: a field added to
    // the state file fails it just as a lost one does, while their order does not matter.
    std::set<std::string> fields;
    for (auto& [k, v] : level.items()) fields.insert(k);
    EXPECT_EQ(fields, (std::set<std::string>{"Level", "TotalEnemies", "KilledEnemies", "TotalHostages", "SavedHostages",
                                              "KilledHostages", "CollectedKeys", "TotalKeys", "WasVantorHit", "Spotted"}));
    EXPECT_EQ(level["Level"], 1);
    EXPECT_EQ(level["TotalEnemies"], 3);
    EXPECT_EQ(level["TotalHostages"], 2) << "the shipped rule: hostages every second level";

    const Json& vantor = s["vantor"];
    ASSERT_TRUE(vantor["position"].is_array());
    EXPECT_EQ(vantor["position"].size(), 3u);
    EXPECT_TRUE(vantor["alive"].is_boolean());
    EXPECT_GT(vantor["totalHp"].get<double>(), 0.0);
    EXPECT_TRUE(vantor["hp"].is_number());

    // An ASSERT, since the loop below indexes three entries and must not go on with fewer. The
    // same holds for the hostages further down.
    ASSERT_EQ(s["enemies"].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Json& e = s["enemies"][i];
        EXPECT_EQ(e["name"], "Enemy_" + std::to_string(i));
        EXPECT_TRUE(e["alive"].get<bool>());
        EXPECT_EQ(e["position"].size(), 3u);
        EXPECT_FALSE(e["state"].get<std::string>().empty());
    }
    ASSERT_EQ(s["hostages"].size(), 2u);
    EXPECT_EQ(s["hostages"][0]["name"], "Hostage_0");
    EXPECT_FALSE(s["hostages"][0]["following"].get<bool>());
}

// The folder "missing" is never created, so the write fails. The status is 1 and not the 2 of a
// refused command line: the options were valid and the failure came from writing the result.
TEST_F(RunnerTest, StateFileThatCannotBeWrittenEndsTheRunWithOne) {
    RunResult r = Run({"--headless", "--seconds", "0.5", "--data-dir", data.string(), "--state",
                       (dir / "missing" / "state.json").string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("cannot write the state file"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, StateBeforeALevelHasNoLevelPart) {
    // A fresh data folder and no input keep the run on the consent screen. Readers of the state
    // must therefore test for "level" and "vantor" before using them.
    ASSERT_EQ(Play(1).exit, 0);
    Json s = State();
    EXPECT_EQ(s["scenes"], Json({"ConsentScene"}));
    EXPECT_EQ(s["screens"], Json({"ConsentScreen"}));
    EXPECT_FALSE(s.contains("level"));
    EXPECT_FALSE(s.contains("vantor"));
}

TEST_F(RunnerTest, SameSeedScriptAndStepGiveTheSameRunTwice) {
    // The script mixes a tap on a spot, a held touch and a tap on a named node, so the comparison
    // covers several ways of steering.
    const Strings lines{kAgree, R"({"t":1,"tap_world":[3,-8]})", R"({"t":2.5,"hold_world":[-4,2],"for":0.4})",
                        R"({"t":4,"tap_node":"Enemy_0"})"};
    std::string states[2], logs[2];
    for (int i = 0; i < 2; ++i) {
        // Without this the second run would find the consent saved by the first, skip that screen
        // and log an error for the press on AgreeButton, so the two could not match.
        fs::remove_all(data);
        ASSERT_EQ(PlayScript(7, lines, {"--seed", "42", "--dt", "0.02"}).exit, 0);
        states[i] = ReadText(state);
        logs[i] = ReadText(log);
    }
    // Whole files are compared as text, so anything that differs from run to run, such as the time
    // of day, would break this if it were written to the state or the log.
    EXPECT_EQ(states[0], states[1]);
    EXPECT_EQ(logs[0], logs[1]);
    // 7 s in steps of 0.02 s make 350 frames, which also shows that --dt replaced the default
    // step.
    EXPECT_EQ(State()["frame"], 350);
}

TEST_F(RunnerTest, AMinuteOfGameTimeRunsHeadless) {
    // 60 s at 60 steps a second would be 3600 frames; the pause from 40 s to 41 s takes away 60 of
    // them, which leaves 3540.
    RunResult r = PlayScript(60, {kAgree, R"({"t":2,"tap_world":[0,0]})", R"({"t":20,"tap_world":[6,13]})",
                                  R"({"t":40,"pause":true})", R"({"t":41,"pause":false})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // The runner clock counts the second in the background too; the game clock does not.
    EXPECT_EQ(State()["frame"], 3540);
}

// ---- the preference file ----

TEST_F(RunnerTest, DamagedPrefsFileIsMovedAsideAndTheRunGoesOn) {
    // Cut off after the key "Level", as by an interrupted write, so the file as a whole cannot be
    // parsed although the consent in it is still readable to a person.
    const std::string damaged = "{\"consent_agree\": 1,\n\"Level\": ";
    flowtest::WriteText(data / "prefs.json", damaged);
    RunResult r = PlayScript(2, {kAgree});
    ASSERT_EQ(r.exit, 0) << r.err;

    // Only the start of the new name is fixed here; the rest is left open, so the file has to be
    // found by its prefix. Exactly one such file, with the old bytes unchanged, means that nothing
    // of the player's data was thrown away.
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), damaged);
    int errors = 0;
    for (auto& l : LogLines()) {
        // rfind with position 0 matches at the start of the text and nowhere else, which makes it
        // a "starts with" test. Errors from other sources are passed over and do not disturb the
        // count.
        if (l.severity != "error" || l.text.rfind("Prefs: ", 0) != 0) continue;
        ++errors;
        EXPECT_NE(l.text.find((data / "prefs.json").string()), std::string::npos) << l.text;
        EXPECT_NE(l.text.find("moved aside to \"" + aside[0].string() + "\""), std::string::npos) << l.text;
    }
    EXPECT_EQ(errors, 1);
    // The saved consent went with the file, so the consent screen asked again.
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted 0"), 1);
    // A new file was written under the old name after the player agreed again.
    EXPECT_EQ(Prefs()["consent_agree"], 1);
}

TEST_F(RunnerTest, PauseSavesTheWholeProfileInItsExactForm) {
    // The run starts without a profile, so the values below are the defaults of a new player after
    // agreeing. The pause sends the game to the background at 2 s and brings it back half a second
    // later.
    RunResult r = PlayScript(3, {kAgree, R"({"t":2,"pause":true})", R"({"t":2.5,"pause":false})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    Json p = Prefs();
    flowtest::ExpectProfileShapes(p, 3);
    EXPECT_EQ(p["Level"], 0);
    EXPECT_EQ(p["Money"], 0);
    EXPECT_EQ(p["Keys"], 0);
    EXPECT_EQ(p["Prestige"], 0);
    EXPECT_EQ(p["Audio"], 1);
    EXPECT_EQ(p["SkinUpgradeLevel"], 1);
    // The skin lists are stored as JSON text inside a string, not as arrays. Changing that form
    // would make existing profiles unreadable to code that expects a string.
    EXPECT_EQ(p["Skins"], "[\"reg_standard_male\"]");
    EXPECT_EQ(p["ActiveSkin"], "reg_standard_male");
    EXPECT_EQ(p["PremiumSkins"], "[]");
}

TEST_F(RunnerTest, StoredProfileIsReadBackAndSavedUnchanged) {
    // These values differ from the new player's defaults checked in the test above, apart from the
    // consent, so a field that was dropped on loading and saved as its default would show up in
    // the comparison.
    const Json stored = {{"consent_agree", 1},
                         {"Level", 2},
                         {"Money", 345},
                         {"Keys", 2},
                         {"Prestige", 1},
                         {"Audio", 0},
                         {"SkinUpgradeLevel", 3},
                         {"Skins", R"(["reg_standard_male","reg_standard_female"])"},
                         {"ActiveSkin", "reg_standard_female"},
                         {"Quests", R"([{"QuestId":"kill_10","Counter":4},{"QuestId":"levels_3","Counter":1},{"QuestId":"gems_200","Counter":0}])"},
                         {"PremiumSkins", R"([{"Id":"prem_robot","Counter":2},{"Id":"prem_ninja","Counter":1}])"}};
    SetPrefs(stored);
    RunResult r = PlayScript(3, {R"({"t":0.5,"press":"StartButton"})", R"({"t":2,"pause":true})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // Parsing both sides again as nlohmann::json, which sorts object keys, removes any difference
    // in order before the comparison.
    EXPECT_EQ(nlohmann::json::parse(Prefs().dump()), nlohmann::json::parse(stored.dump())) << "any key order";
    // The analytics number keeps rising over repeated passes: a Prestige of 1 adds one full set of
    // shipped levels to Level 2, while the state file still reports plain 2.
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted " + std::to_string(2 + flowtest::ShippedLevelCount())), 1)
        << "level 2 of the second pass";
    EXPECT_EQ(LogCount("info", "Audio set False"), 1);
    EXPECT_EQ(State()["level"]["Level"], 2);
}

TEST_F(RunnerTest, StoredValueThatIsNotJsonFallsBackWithAnError) {
    // Here the preference file itself is valid and just two of the strings in it are not: one
    // array is cut short, the other text is no JSON at all. Each falls back on its own, and Money
    // keeps its 77, so one bad entry does not cost the player the rest.
    SetPrefs({{"consent_agree", 1}, {"Money", 77}, {"Skins", "[\"reg_standard_male\","}, {"PremiumSkins", "{oops"}});
    RunResult r = PlayScript(2, {R"({"t":1,"pause":true})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(LogCount("error", "Player - stored \"Skins\" is not valid JSON, using the default"), 1);
    EXPECT_EQ(LogCount("error", "Player - stored \"PremiumSkins\" is not valid JSON, using the default"), 1);
    Json p = Prefs();
    EXPECT_EQ(p["Skins"], "[\"reg_standard_male\"]");
    EXPECT_EQ(p["PremiumSkins"], "[]");
    EXPECT_EQ(p["Money"], 77);
}

// ---- bad assets ----

struct BadAsset {
    const char* name;
    // Relative to the assets folder; the same path is expected in the message, even where the case
    // damages a different file.
    const char* file;
    // Gets the full path of that file inside the test's own copy of the assets.
    std::function<void(const fs::path&)> breakIt;
    const char* after;  // what follows "<file>: " in the message
};
// Prints the file along with the name, because the struct holds a std::function that has no useful
// printed form.
void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.file << ": " << c.name; }

class BadAssetTest : public RunnerTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssetTest, StartUpEndsWithOneMessageNamingFileAndField) {
    const BadAsset& c = GetParam();
    // Each case damages a fresh copy, so the shipped assets stay intact and cases cannot affect
    // one another.
    fs::path assets = CopyAssets(dir / "assets");
    c.breakIt(assets / c.file);
    // The data folder is new and nothing is pressed, so this run would not get past the consent
    // screen. An error about level 4 therefore shows that assets are checked at start-up and not
    // when a level is first entered.
    RunResult r = Play(1, {"--assets", assets.string()});
    EXPECT_EQ(r.exit, 2);
    const std::string prefix = "vantor: bad asset: " + (assets / c.file).string() + ": " + c.after;
    // Just the beginning is compared, so a case may stop before wording that comes from the parser
    // or depends on exact decimals. The next check makes sure that the message is a single line.
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(fs::exists(state));
}

// Builds a breakIt that overwrites one field. The value is captured by copy because the table runs
// the function long after Set has returned. A numeric part of the pointer indexes an array, as the
// 1 in "/Levels/Levels/1/DifficultyCoeficient" does. A path that does not exist is created rather
// than refused, so a misspelt pointer adds a field.
auto Set(const char* pointer, Json value) {
    return [pointer, value](const fs::path& file) {
        PatchJson(file, [&](Json& j) { j[Json::json_pointer(pointer)] = value; });
    };
}

// The expected texts also fix how a field is named to whoever edits the assets: dots between
// fields, brackets for array indexes, and layer/object for things placed in a map.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAssetTest,
    ::testing::Values(
        BadAsset{"SettingsField", "Settings/GameSettings.json", Set("/MenuShownInLevel", "one"),
                 "MenuShownInLevel: expected an integer"},
        BadAsset{"NestedSettingsField", "Settings/GameSettings.json",
                 Set("/Levels/Levels/1/DifficultyCoeficient", "hard"), "Levels.Levels[1].DifficultyCoeficient: "},
        BadAsset{"AppSettingsType", "Settings/AppSettings.json", Set("/type", "Other"), "type: must be \"AppSettings\""},
        BadAsset{"GuardSettings", "Settings/Enemies/ShieldGuard.json", Set("/VisionRange", 0),
                 "VisionRange: must be above 0"},
        BadAsset{"Template", "Templates/Enemy.json", Set("/components/0/radius", -1),
                 "components[0].radius: must be above 0"},
        BadAsset{"LevelField", "Levels/3.tmj", Set("/layers/0/objects/0/width", "big"),
                 "Floor/Floor.width: expected a number"},
        BadAsset{"LevelType", "Levels/2.tmj", Set("/type", "tileset"), "type: must be \"map\""},
        BadAsset{"LevelNotJson", "Levels/2.tmj",
                 [](const fs::path& f) { flowtest::WriteText(f, "{ \"type\": \"map\", \"layers\": [\n"); }, "line "},
        BadAsset{"LevelIncomplete", "Levels/1.tmj",
                 [](const fs::path& f) { PatchJson(f, [](Json& j) { j.erase("layers"); }); },
                 "layers: missing required field"},
        BadAsset{"LevelGuardFieldMisspelt", "Levels/4.tmj",
                 [](const fs::path& f) {
                     PatchJson(f, [](Json& j) {
                         // "EnemySetting" lacks the final s of the real field name. It is refused
                         // as unknown; if it were ignored, the guard would quietly keep its
                         // default type.
                         flowtest::MapObject(j, "Enemies", "Spawn_2")["properties"].push_back(
                             {{"name", "EnemySetting"}, {"type", "string"}, {"value", "Settings/Enemies/Guard"}});
                     });
                 },
                 "Enemies/Spawn_2.EnemySetting: unknown field"},
        BadAsset{"LevelMissing", "Levels/4.tmj", [](const fs::path& f) { fs::remove(f); },
                 "file not found, nor a scene file 4.json"},
        // A guard the run cannot put on the floor would stand still for good, its patrol failing
        // every frame: the map is refused with the spot named.
        BadAsset{"GuardOffTheFloor", "Levels/2.tmj",
                 [](const fs::path& f) {
                     // Moves the spawn to x 15, z 0. The expected text breaks off after "4." so
                     // that it does not depend on the decimals of the distance.
                     PatchJson(f, [](Json& j) { flowtest::PlaceMapObject(j, flowtest::MapObject(j, "Enemies", "Spawn_1"), 15, 0); });
                 },
                 "Enemies/Spawn_1: at (15, 0, 0) is 4."},
        BadAsset{"GuardTypeMissing", "Settings/Enemies/Gaurd.json",
                 [](const fs::path& f) {
                     // The file of this case does not exist; what gets changed is the level that
                     // refers to it. Three steps up from Settings/Enemies/Gaurd.json lead to the
                     // assets folder. The field name is right this time and the value is misspelt,
                     // so the error is reported against the missing file, followed by who named
                     // it.
                     PatchJson(f.parent_path().parent_path().parent_path() / "Levels/4.tmj", [](Json& j) {
                         flowtest::MapObject(j, "Enemies", "Spawn_2")["properties"].push_back(
                             {{"name", "EnemySettings"}, {"type", "string"}, {"value", "Settings/Enemies/Gaurd"}});
                     });
                 },
                 "file not found (named by "},
        // Tuning values out of range: each would spoil play silently.
        BadAsset{"NegativeKillReward", "Settings/GameSettings.json", Set("/RewardForKilledEnemy", -5),
                 "RewardForKilledEnemy: must be 0 or more, found -5"},
        BadAsset{"GuardStandsStill", "Settings/Enemies/Guard.json", Set("/DefaultSpeed", 0),
                 "DefaultSpeed: must be above 0, found 0"},
        BadAsset{"GuardWalksBackwards", "Settings/Enemies/ShieldGuard.json", Set("/DefaultSpeed", -1.5),
                 "DefaultSpeed: must be above 0, found -1.5"},
        BadAsset{"NegativeDamage", "Settings/Enemies/ShieldGuard.json", Set("/Damage", -25),
                 "Damage: must be 0 or more, found -25"},
        BadAsset{"NegativePrize", "Settings/GameSettings.json", Set("/Levels/PrizeRewards/2", -50),
                 "Levels.PrizeRewards[2]: must be 0 or more, found -50"},
        BadAsset{"ZeroDifficulty", "Settings/GameSettings.json", Set("/Levels/Levels/3/DifficultyCoeficient", 0),
                 "Levels.Levels[3].DifficultyCoeficient: must be above 0, found 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- scene flow as the player meets it ----

TEST_F(RunnerTest, FirstRunWaitsOnConsentAndLaterRunsPassIt) {
    // The three runs in this test share one data folder on purpose: each continues from what the
    // previous one saved. Without an answer nothing is saved, so the question will come up again.
    ASSERT_EQ(Play(3).exit, 0);
    EXPECT_EQ(State()["scenes"], Json({"ConsentScene"}));
    EXPECT_FALSE(fs::exists(data / "prefs.json"));

    ASSERT_EQ(PlayScript(2, {R"({"t":0.5,"press":"AgreeButton"})"}).exit, 0);
    // Level 0 starts straight after agreeing, with no menu in between.
    EXPECT_EQ(State()["scenes"], Json({"GameEnterScene", "0"}));
    EXPECT_EQ(Prefs()["consent_agree"], 1);
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted 0"), 1);

    // Boot in frame 1, the game scene in frame 3, the level 0.01 s later in frame 4.
    ASSERT_EQ(Run({"--headless", "--frames", "4", "--data-dir", data.string(), "--log", log.string(), "--state",
                   state.string()})
                  .exit,
              0);
    EXPECT_EQ(State()["scenes"], Json({"GameEnterScene", "0"}));
    // The count is 1 although the previous run logged the same text to the same path, so each run
    // begins its log afresh.
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted 0"), 1);
}

TEST_F(RunnerTest, ConsentLinksOpenTheAddressesOfTheAppSettings) {
    // Both links are pressed on the consent screen of a new profile. A headless run logs the
    // address where a window would open it, which lets the test check the configured values
    // without a browser.
    RunResult r = PlayScript(1, {R"({"t":0.1,"press":"TermsOfUseButton"})", R"({"t":0.2,"press":"PrivacyPolicyButton"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(LogCount("info", "Link not opened in a headless run: https://vantor.example.com/terms"), 1);
    EXPECT_EQ(LogCount("info", "Link not opened in a headless run: https://vantor.example.com/privacy"), 1);
    EXPECT_EQ(State()["scenes"], Json({"ConsentScene"})) << "the links do not agree";
}

TEST_F(RunnerTest, FromTheMenuLevelOnTheLevelWaitsForStart) {
    SetPrefs({{"consent_agree", 1}, {"Level", 1}});
    // Three seconds without input are ample for the level to have started by itself, as level 0
    // does.
    ASSERT_EQ(Play(3).exit, 0);
    EXPECT_EQ(State()["screens"], Json({"MainMenuUi"}));
    EXPECT_FALSE(State().contains("level"));
    // Matches the start of the entry without a number, so that the start of any level would fail
    // it.
    for (auto& l : LogLines()) EXPECT_EQ(l.text.rfind("Analytics: TrackLevelStarted", 0), std::string::npos);

    // Same profile and same length as before; the press is the one difference, so it must be what
    // starts the level.
    ASSERT_EQ(PlayScript(3, {R"({"t":1,"press":"StartButton"})"}).exit, 0);
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted 1"), 1);
    EXPECT_EQ(State()["level"]["Level"], 1);
}

}  // namespace
