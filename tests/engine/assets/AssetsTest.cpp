/*
 * Runs the asset database and its field reader against small JSON files written into a fresh
 * folder, and holds their results and error texts to exact values. The shared fixture owns the
 * folder, the database and two helpers: one writes a file and returns the name messages use for
 * it, the other turns a thrown AssetError into its text. Most failure checks are tables of cases
 * run through one parameterized body, so a new case is usually just a new row. The rest cover
 * secrets kept out of messages, paths refused outside the root, how long a parsed document is
 * kept, and the process-wide current database.
 */
#include <gtest/gtest.h>

#include "tests/support/TestDir.h"
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/DataReader.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetDatabase;
using engine::AssetError;
using engine::Color;
using engine::DataReader;
using engine::Vec3;

// Each test, and each row of a parameterized one, gets its own fixture object, so no file or
// parsed document carries over from one to the next.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vantor::test::FreshTestDir("vantor_assets");
        // The root sits one level below the temporary folder, so a test can put a file outside the
        // root that TearDown still removes.
        root = dir / "assets";
        fs::create_directories(root / "Settings");
        db = std::make_unique<AssetDatabase>(root);
    }
    void TearDown() override {
        // The database goes before its files do. A test may already have reset it, and a second
        // reset does nothing.
        db.reset();
        fs::remove_all(dir);
        // fs::remove deletes a folder only when it is empty. While other tests still have folders
        // beside this one it fails, and the error code overload keeps that from throwing.
        std::error_code ec;
        fs::remove(dir.parent_path(), ec);  // the per-run folder, once its last test is gone
    }

    // Writes <root>/<resourcePath>.json and returns the file name the messages use.
    std::string write(const std::string& resourcePath, const std::string& text) {
        // The extension is appended to the string, not set with replace_extension, so a dot in a
        // resource name would survive.
        const fs::path file = root / (resourcePath + ".json");
        fs::create_directories(file.parent_path());
        // Binary mode keeps bytes and line ends as given, which the line and column numbers in the
        // expected messages depend on. The stream is a temporary, so the file is flushed and
        // closed before this statement ends.
        std::ofstream(file, std::ios::binary) << text;
        return file.lexically_normal().generic_string();
    }

    // The what() of the AssetError that call throws, or a note that it threw none.
    static std::string errorOf(const std::function<void()>& call) {
        // Another exception type is not caught here and fails the test by itself. The closing text
        // matches no expected message, so a call that throws nothing fails the caller's
        // comparison.
        try {
            call();
        } catch (const AssetError& e) {
            return e.what();
        }
        return "<no AssetError>";
    }

    fs::path dir;
    fs::path root;
    std::unique_ptr<AssetDatabase> db;
};

// ---- typed reads ----

TEST_F(AssetsTest, ReadsEveryKindOfField) {
    // The // line inside the text is part of the test: the loader has to accept comments. The
    // second level holds an explicit null, for the default check further down.
    write("Settings/GameSettings", R"({
        // designers annotate their tuning
        "MenuShownInLevel": 3,
        "Multiplier": 2.0,
        "ReviveButtonDuration": 5,
        "Damage": 12.5,
        "HasFrontShield": true,
        "Name": "Guard",
        "Spawn": [1, 0, -2.5],
        "Visual": { "AmbientLightColor": [0.5, 0.25, 1, 0] },
        "PrizeRewards": [10, 20, 50],
        "Tags": ["Enemy", "Hostage"],
        "Levels": [ { "DifficultyCoeficient": 1.5 }, { "DifficultyCoeficient": null } ]
    })");
    // The second argument is the name that field paths start with, as in "GameSettings.Levels[1]";
    // it need not match the resource path.
    DataReader r = db->Read("Settings/GameSettings", "GameSettings");

    EXPECT_EQ(r.Int("MenuShownInLevel"), 3);
    EXPECT_EQ(r.Int("Multiplier"), 2) << "an integral float counts as an integer";
    EXPECT_FLOAT_EQ(r.Float("ReviveButtonDuration"), 5.0f) << "a float field takes an integer";
    EXPECT_FLOAT_EQ(r.Float("Damage"), 12.5f);
    EXPECT_TRUE(r.Bool("HasFrontShield"));
    EXPECT_EQ(r.String("Name"), "Guard");
    EXPECT_EQ(r.Vector3("Spawn"), (Vec3{1, 0, -2.5f}));
    EXPECT_EQ(r.Object("Visual").Colour("AmbientLightColor"), (Color{0.5f, 0.25f, 1, 0}));
    EXPECT_EQ(r.IntArray("PrizeRewards"), (std::vector<int>{10, 20, 50}));
    EXPECT_EQ(r.StringArray("Tags"), (std::vector<std::string>{"Enemy", "Hostage"}));

    // Each element comes back as a reader of its own that carries its index in its path, so an
    // error deep in a list can still say where it is.
    auto levels = r.Array("Levels");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].Path(), "GameSettings.Levels[1]");
    EXPECT_FLOAT_EQ(levels[0].Float("DifficultyCoeficient", 1.0f), 1.5f);
    EXPECT_FLOAT_EQ(levels[1].Float("DifficultyCoeficient", 1.0f), 1.0f) << "null takes the default";

    // A missing field with a default gives the default and throws nothing. A field that is present
    // with the wrong type still throws, which DefaultDoesNotHideAWrongType checks.
    EXPECT_FALSE(r.Has("Missing"));
    EXPECT_EQ(r.Int("Missing", 7), 7);
    EXPECT_EQ(r.String("Missing", "none"), "none");
    EXPECT_FALSE(r.Bool("Missing", false));
    EXPECT_EQ(r.Vector3("Missing", Vec3{1, 2, 3}), (Vec3{1, 2, 3}));
    EXPECT_EQ(r.Colour("Missing", Color{0, 0, 0, 1}), (Color{0, 0, 0, 1}));
}

struct ReadCase {
    const char* name;
    const char* json;
    // The rows pass generic lambdas whose auto& becomes const DataReader&, so a row can call only
    // const methods of the reader.
    std::function<void(const DataReader&)> read;
    const char* error;  // what() after "<file>: "
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadErrorTest : public AssetsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadErrorTest, NamesFileFieldAndProblem) {
    const std::string file = write("Settings/GameSettings", GetParam().json);
    // Read is called inside the lambda too, so an error thrown while opening the document is
    // caught as well. DocumentNotAnObject relies on that: its own read step is empty.
    const std::string what = errorOf([&] { GetParam().read(db->Read("Settings/GameSettings", "GameSettings")); });
    EXPECT_EQ(what, file + ": " + GetParam().error);
}

// Expected texts leave out the file name, which the test body puts in front. IntTooBig uses
// 3000000000, above the int limit of 2147483647; FloatTooBigForFloat uses 1e300, which fits a
// double but not a float, whose limit is about 3.4e38. The last argument turns each row's name
// into the test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Assets, ReadErrorTest,
    ::testing::Values(
        ReadCase{"MissingInt", R"({})", [](auto& r) { r.Int("MenuShownInLevel"); },
                 "GameSettings.MenuShownInLevel: missing required field"},
        ReadCase{"IntFromString", R"({"AdRewardMultiplier": "2"})", [](auto& r) { r.Int("AdRewardMultiplier"); },
                 "GameSettings.AdRewardMultiplier: expected an integer, found a string"},
        ReadCase{"IntFromFraction", R"({"RewardForKilledEnemy": 2.5})",
                 [](auto& r) { r.Int("RewardForKilledEnemy"); },
                 "GameSettings.RewardForKilledEnemy: expected an integer, found 2.5"},
        ReadCase{"IntTooBig", R"({"Keys": 3000000000})", [](auto& r) { r.Int("Keys"); },
                 "GameSettings.Keys: integer out of range"},
        ReadCase{"FloatFromString", R"({"ReloadTime": "1s"})", [](auto& r) { r.Float("ReloadTime"); },
                 "GameSettings.ReloadTime: expected a number, found a string"},
        ReadCase{"FloatTooBigForFloat", R"({"ReloadTime": 1e300})", [](auto& r) { r.Float("ReloadTime"); },
                 "GameSettings.ReloadTime: number out of range"},
        ReadCase{"BoolFromNumber", R"({"HasFrontShield": 1})", [](auto& r) { r.Bool("HasFrontShield"); },
                 "GameSettings.HasFrontShield: expected a boolean, found a number"},
        ReadCase{"RequiredStringIsNull", R"({"Id": null})", [](auto& r) { r.String("Id"); },
                 "GameSettings.Id: expected a string, found null"},
        ReadCase{"DefaultDoesNotHideAWrongType", R"({"DifficultyCoeficient": "hard"})",
                 [](auto& r) { r.Float("DifficultyCoeficient", 1.0f); },
                 "GameSettings.DifficultyCoeficient: expected a number, found a string"},
        ReadCase{"NestedArrayElementField",
                 R"({"Levels": {"Levels": [{"DifficultyCoeficient": 1}, {"DifficultyCoeficient": 1.2},
                                           {"DifficultyCoeficient": "hard"}]}})",
                 [](auto& r) {
                     // The first two levels read as 1 and 1.2; the third throws. Indexes count
                     // from zero, so the path says Levels[2], with both the object and the array
                     // inside it named.
                     for (auto& level : r.Object("Levels").Array("Levels")) level.Float("DifficultyCoeficient");
                 },
                 "GameSettings.Levels.Levels[2].DifficultyCoeficient: expected a number, found a string"},
        ReadCase{"ObjectIsAnArray", R"({"Visual": []})", [](auto& r) { r.Object("Visual"); },
                 "GameSettings.Visual: expected an object, found an array"},
        ReadCase{"ArrayIsAnObject", R"({"Levels": {}})", [](auto& r) { r.Array("Levels"); },
                 "GameSettings.Levels: expected an array, found an object"},
        ReadCase{"ArrayElementNotAnObject", R"({"RegularSkins": [{}, 3]})", [](auto& r) { r.Array("RegularSkins"); },
                 "GameSettings.RegularSkins[1]: expected an object, found a number"},
        ReadCase{"IntArrayElement", R"({"PrizeRewards": [10, "x"]})", [](auto& r) { r.IntArray("PrizeRewards"); },
                 "GameSettings.PrizeRewards[1]: expected an integer, found a string"},
        ReadCase{"StringArrayElement", R"({"Tags": ["a", false]})", [](auto& r) { r.StringArray("Tags"); },
                 "GameSettings.Tags[1]: expected a string, found a boolean"},
        ReadCase{"Vector3TooShort", R"({"Spawn": [1, 2]})", [](auto& r) { r.Vector3("Spawn"); },
                 "GameSettings.Spawn: expected an array of 3 numbers, found 2 elements"},
        ReadCase{"Vector3NotAnArray", R"({"Spawn": "1,2,3"})", [](auto& r) { r.Vector3("Spawn"); },
                 "GameSettings.Spawn: expected an array of 3 numbers, found a string"},
        ReadCase{"Vector3Element", R"({"Spawn": [1, 2, true]})", [](auto& r) { r.Vector3("Spawn"); },
                 "GameSettings.Spawn[2]: expected a number, found a boolean"},
        ReadCase{"ColourOutOfRange", R"({"Visual": {"AmbientLightColor": [0.2, 0.2, 0.2, 255]}})",
                 [](auto& r) { r.Object("Visual").Colour("AmbientLightColor"); },
                 "GameSettings.Visual.AmbientLightColor[3]: must be between 0 and 1, found 255"},
        ReadCase{"CallerRangeCheck", R"({"ReloadTime": -1})",
                 [](auto& r) {
                     // The value -1 is a valid float, so the reader accepts it and the range rule
                     // is the caller's. Fail with a field name adds that field to the path.
                     if (r.Float("ReloadTime") <= 0) r.Fail("ReloadTime", "must be positive");
                 },
                 "GameSettings.ReloadTime: must be positive"},
        ReadCase{"CallerCheckOnTheObject", R"({"Levels": {"Levels": []}})",
                 [](auto& r) {
                     auto levels = r.Object("Levels");
                     // Fail without a field name blames the object itself, so the path stops at
                     // GameSettings.Levels and does not name the inner array.
                     if (levels.Array("Levels").empty()) levels.Fail("needs at least one level");
                 },
                 "GameSettings.Levels: needs at least one level"},
        ReadCase{"MisspeltField", R"({"DifficultyCoeficient": 1, "DifficultyCoefficient": 2})",
                 [](auto& r) { r.CheckKnownKeys({"DifficultyCoeficient", "EnemySettings"}); },
                 "GameSettings.DifficultyCoefficient: unknown field"},
        ReadCase{"DocumentNotAnObject", R"([1, 2])", [](auto&) {}, "GameSettings: expected an object, found an array"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files ----

struct FileCase {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* error;
    // Counts from 1; 0 means the error belongs to no line, as when the file is missing.
    int line;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FileErrorTest : public AssetsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileErrorTest, NamesTheFileAndWhere) {
    // With no text nothing is written, so the expected name is built here in the form write()
    // would return.
    const std::string file =
        GetParam().text ? write("Settings/Broken", GetParam().text) : (root / "Settings/Broken.json").generic_string();
    // Caught by hand and not through errorOf, because the file, field and line of the error are
    // checked as well as its text.
    try {
        db->Load("Settings/Broken");
        FAIL() << "no AssetError";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": " + GetParam().error);
        EXPECT_EQ(e.File(), file);
        // These errors come before any field is read, so the field is empty.
        EXPECT_EQ(e.Field(), "");
        EXPECT_EQ(e.Line(), GetParam().line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Assets, FileErrorTest,
    ::testing::Values(
        FileCase{"Missing", nullptr, "file not found", 0},
        FileCase{"SyntaxErrorOnLine3", "{\n  \"MenuShownInLevel\": 2,\n  \"AdRewardMultiplier\": ,\n}",
                 "line 3, column 25: syntax error while parsing value - unexpected ','; "
                 "expected '[', '{', or a literal",
                 3},
        FileCase{"Truncated", "{\n  \"Levels\": [\n", "line 3, column 1: syntax error while parsing value - "
                 "unexpected end of input; expected '[', '{', or a literal", 3},
        FileCase{"Empty", "", "line 1, column 1: syntax error while parsing value - unexpected end of input; "
                 "expected '[', '{', or a literal", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsTest, ParseErrorQuotesRawBytesAsPrintableText) {
    // The byte 0xFF can't occur in UTF-8. It is the eighth byte of the text, hence column 8, and
    // the message must show it as <0xFF> so that it stays printable.
    const std::string file = write("Settings/Binary", std::string("{\"A\": \"\xff\"}"));
    EXPECT_EQ(errorOf([&] { db->Load("Settings/Binary"); }),
              file + ": line 1, column 8: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                     "last read: '\"<0xFF>'");
}

// A file that holds a secret: its parse errors keep the place and the parser's kind of error,
// never the text the parser stopped at.
struct SecretCase {
    const char* name;
    const char* text;
    const char* error;
};

void PrintTo(const SecretCase& c, std::ostream* os) { *os << c.name; }

class SecretFileTest : public AssetsTest, public ::testing::WithParamInterface<SecretCase> {};

TEST_P(SecretFileTest, ParseErrorsNeverQuoteTheText) {
    const std::string file = write("Settings/Services", GetParam().text);
    // LoadSecret is the variant under test; Load would add what the parser last read to the
    // message.
    const std::string error = errorOf([&] { db->LoadSecret("Settings/Services"); });
    EXPECT_EQ(error, file + ": " + GetParam().error);
    // Every row's text contains K3Y. This check still fails if someone updates an expected message
    // to one that quotes the key.
    EXPECT_EQ(error.find("K3Y"), std::string::npos);
}

// The columns show that the place survives while the text is dropped. In ControlCharacterInTheKey
// the opening quote is column 11 and K3Y fills 12 to 14, so the tab is at 15. For the number that
// overflows, column 11 is where it starts.
INSTANTIATE_TEST_SUITE_P(
    Assets, SecretFileTest,
    ::testing::Values(
        SecretCase{"StrayTokenAfterTheKey", "{\"appId\": \"K3Y-1f7c\" x}",
                   "line 1, column 22: syntax error while parsing object"},
        SecretCase{"KeyNeverEnds", "{\"appId\": \"K3Y-1f7c", "line 1, column 20: syntax error while parsing value"},
        SecretCase{"ControlCharacterInTheKey", "{\"appId\": \"K3Y\t1f7c\"}",
                   "line 1, column 15: syntax error while parsing value"},
        SecretCase{"KeyAsATooLargeNumber", "{\"appId\": 1e999, \"K3Y\": 1}", "line 1, column 11: number overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsTest, ASecretFieldsValueIsNeverQuoted) {
    write("Settings/Services", R"({"appId": 3.5, "tint": [0, 0, 0, 7]})");
    // Opened with the ordinary Read, so values are quoted until HideValues is called on this
    // reader. The lambdas capture it by reference and see the change.
    DataReader r = db->Read("Settings/Services", "Services");
    EXPECT_NE(errorOf([&] { r.Int("appId"); }).find("found 3.5"), std::string::npos) << "quoted where nothing is secret";
    r.HideValues();
    EXPECT_EQ(errorOf([&] { r.Int("appId"); }), r.File() + ": Services.appId: expected an integer, found a number");
    // The first three parts, all 0, are in range; the fourth, 7, is above 1. The message keeps the
    // index and the rule but gives the kind of value in place of 7.
    EXPECT_EQ(errorOf([&] { r.Colour("tint"); }),
              r.File() + ": Services.tint[3]: must be between 0 and 1, found a number");
}

struct PathCase {
    const char* name;
    std::string resourcePath;
    const char* problem;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathRefusalTest : public AssetsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathRefusalTest, RefusesPathsThatLeaveTheRoot) {
    // From the root, "../outside" and "Settings/../../outside" both lead to this file. Because it
    // exists, a refusal can't be mistaken for a file that was not found.
    std::ofstream(dir / "outside.json") << "{}";  // a real file the path would reach
    // Here the message starts with the resource path as the caller spelt it, not with a file name.
    const std::string expected = GetParam().resourcePath + ": " + GetParam().problem;
    EXPECT_EQ(errorOf([&] { db->Load(GetParam().resourcePath); }), expected);
    // Exists must throw as well: answering true or false would tell about files outside the root.
    EXPECT_EQ(errorOf([&] { db->Exists(GetParam().resourcePath); }), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, PathRefusalTest,
    ::testing::Values(PathCase{"ParentOfRoot", "../outside", "resource path leaves the asset root"},
                      PathCase{"ParentInTheMiddle", "Settings/../../outside", "resource path leaves the asset root"},
                      PathCase{"Absolute", "/etc/passwd", "resource paths are relative to the asset root"},
                      PathCase{"DriveLetter", "C:/outside", "resource paths are relative to the asset root"},
                      PathCase{"Backslashes", "..\\outside", "resource paths separate folders with '/'"},
                      PathCase{"Empty", "", "empty resource path"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsTest, ParsesOnceAndKeepsTheDocument) {
    write("Settings/GameSettings", R"({"MenuShownInLevel": 3})");
    // Held by reference on purpose: the checks below compare addresses, so a reload or a moved
    // entry would show.
    const auto& first = db->Load("Settings/GameSettings");
    // The file now says 9, yet this database must go on giving the 3 it parsed first.
    write("Settings/GameSettings", R"({"MenuShownInLevel": 9})");
    write("Settings/AppSettings", R"({"TermsOfUseLink": "https://example.org/terms"})");
    db->Load("Settings/AppSettings");  // another entry must not move the first

    EXPECT_EQ(&db->Load("Settings/GameSettings"), &first);
    EXPECT_EQ(&db->Load("./Settings//GameSettings"), &first) << "one document per file, however it is spelt";
    EXPECT_EQ(first["MenuShownInLevel"], 3);
}

// Only a successful parse is kept. If a failure were remembered, the second load would throw again
// although the file is now valid.
TEST_F(AssetsTest, AFailedLoadIsRetriedOnceTheFileIsFixed) {
    write("Settings/GameSettings", "{");
    EXPECT_THROW(db->Load("Settings/GameSettings"), AssetError);
    write("Settings/GameSettings", R"({"MenuShownInLevel": 3})");
    EXPECT_EQ(db->Load("Settings/GameSettings")["MenuShownInLevel"], 3);
}

// Every database of the process reads the file as it is now: a later one over the same folder
// gets an edit, and a file broken since is refused, not served what an earlier one parsed.
TEST_F(AssetsTest, ALaterDatabaseReadsTheFileAsItIsNow) {
    // The value counts only when loads is true. The steps go through the same text again, an edit,
    // a broken file and a return to the first text.
    struct Step { const char* text; bool loads; int value; };
    const Step steps[] = {
        {R"({"MenuShownInLevel": 3})", true, 3},
        {R"({"MenuShownInLevel": 3})", true, 3},
        {R"({"MenuShownInLevel": 9})", true, 9},
        {"{", false, 0},
        {R"({"MenuShownInLevel": 3})", true, 3},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        write("Settings/GameSettings", steps[i].text);
        // Made after the write and gone at the end of each pass, so every step starts with a
        // database that has loaded nothing.
        AssetDatabase later(root);
        if (steps[i].loads)
            EXPECT_EQ(later.Load("Settings/GameSettings")["MenuShownInLevel"], steps[i].value) << "step " << i;
        else
            EXPECT_THROW(later.Load("Settings/GameSettings"), AssetError) << "step " << i;
    }
}

TEST_F(AssetsTest, ExistsAndFileForMapUnderTheRoot) {
    write("Settings/Tiles", "{}");
    EXPECT_TRUE(db->Exists("Settings/Tiles"));
    EXPECT_FALSE(db->Exists("Settings/GameSettings"));
    // A folder whose name ends in .json stands where the file would be: Exists says true, and Load
    // then reports that it is not a regular file.
    fs::create_directories(root / "Settings" / "Folder.json");
    EXPECT_TRUE(db->Exists("Settings/Folder")) << "something is there, so a load says what is wrong with it";
    EXPECT_EQ(errorOf([&] { db->Load("Settings/Folder"); }),
              (root / "Settings" / "Folder.json").generic_string() + ": not a regular file");
    // FileFor only maps the name to a path; this file was never written.
    EXPECT_EQ(db->FileFor("Settings/GameSettings"), root / "Settings" / "GameSettings.json");
    EXPECT_EQ(db->Root(), root);
}

TEST_F(AssetsTest, CurrentIsClearedWhenItsDatabaseGoes) {
    // The current database is a plain pointer shared by the whole process and does not own it, so
    // a stale one would reach later tests.
    AssetDatabase::SetCurrent(db.get());
    EXPECT_EQ(AssetDatabase::Current(), db.get());
    {
        AssetDatabase other(root);
        EXPECT_EQ(AssetDatabase::Current(), db.get()) << "creating one does not take over";
    }
    EXPECT_EQ(AssetDatabase::Current(), db.get()) << "destroying another leaves it";
    // Destroyed while still current, which must set the pointer back to null without a SetCurrent
    // call.
    db.reset();
    EXPECT_EQ(AssetDatabase::Current(), nullptr) << "no dangling database";
}

}  // namespace
