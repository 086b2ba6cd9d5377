/*
 * Drives a PrefStore through real files in a fresh directory and checks what reaches the disk,
 * what a later load makes of it, and what is logged. Loading happens in the constructor, so a test
 * lays out its damaged or leftover files first, builds a store on the path, then changes values
 * and calls Flush; a second store on the same path shows what was really saved. Small subclasses
 * override the write step or the step before the rename to force failures. The log and the written
 * hook are shared by all stores, so the fixture clears the log before a test and the tests that
 * set the hook reset it.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include "tests/support/TestDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefStore;
using engine::Severity;
using nlohmann::json;

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// must tell the two apart asks fs::exists as well. Binary mode keeps the bytes exactly as stored.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The parent directory must already exist, since opening a stream
// creates none and a failed open goes unreported here.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Counts the Error entries whose text holds both strings, in either order. An empty string is
// found in any text, so the default b adds no condition and errorsMentioning("") counts all
// errors.
int errorsMentioning(const std::string& a, const std::string& b = "") {
    int n = 0;
    for (auto& e : Log::Entries())
        if (e.severity == Severity::Error && e.text.find(a) != std::string::npos && e.text.find(b) != std::string::npos)
            ++n;
    return n;
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vantor::test::FreshTestDir("vantor_prefs");
        file = dir / PrefStore::kFileName;
        // The log outlives a single test; entries left by an earlier one in the same process would
        // spoil the exact counts below.
        Log::Clear();
    }
    void TearDown() override {
        fs::remove_all(dir);
        // fs::remove takes a directory only when it is empty. While other tests still have folders
        // in there the call fails, and the error code keeps that from throwing.
        std::error_code ec;
        fs::remove(dir.parent_path(), ec);  // the per-run folder, once its last test is gone
    }

    // Files next to prefs.json whose name marks them as moved aside.
    std::vector<fs::path> corruptFiles() const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
        // A directory iterator gives entries in no set order, so sorting makes aside[0] and
        // aside[1] the same on each run.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir;
    fs::path file;
};

// ---- values ----

TEST_F(PrefStoreTest, ValuesSurviveAFlushAndReload) {
    // This value is itself JSON text. It has to come back as the same string, not as a parsed
    // array.
    const std::string skins = R"(["reg_standard_male","reg_ninja"])";
    // Newline, quotes, backslash and tab must be escaped in JSON, and the last two bytes are one
    // UTF-8 character that has to pass through whole.
    const std::string awkward = "line\nbreak \"quoted\" \\ tab\t \xC3\xA9";
    {
        PrefStore store(file);
        store.SetInt("Level", 7);
        // Both ends of the int range are legal values; the first numbers outside it are refused on
        // load, as the OddMember table shows.
        store.SetInt("Money", INT_MAX);
        store.SetInt("Debt", INT_MIN);
        store.SetString("Skins", skins);
        store.SetString("Awkward", awkward);
        store.SetString("Empty", "");
        ASSERT_TRUE(store.Flush());
    }
    PrefStore again(file);
    EXPECT_EQ(again.GetInt("Level"), 7);
    EXPECT_EQ(again.GetInt("Money"), INT_MAX);
    EXPECT_EQ(again.GetInt("Debt"), INT_MIN);
    EXPECT_EQ(again.GetString("Skins"), skins);
    EXPECT_EQ(again.GetString("Awkward"), awkward);
    // GetString returns "" for a missing key too, so only HasKey can show that an empty value was
    // really stored.
    EXPECT_TRUE(again.HasKey("Empty"));
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"Awkward", "Debt", "Empty", "Level", "Money", "Skins"}));
    EXPECT_EQ(errorsMentioning(""), 0);
}

TEST_F(PrefStoreTest, FileIsReadableJsonWithNativeTypesAndSortedKeys) {
    PrefStore store(file);
    store.SetString("Skins", "[\"a\"]");
    store.SetInt("Audio", 1);
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Flush());

    const std::string text = readBytes(file);
    json doc = json::parse(text);
    EXPECT_TRUE(doc["Audio"].is_number_integer());
    EXPECT_TRUE(doc["Level"].is_number_integer());
    EXPECT_EQ(doc["Skins"], "[\"a\"]");
    // The order is checked in the raw text because nlohmann's json sorts object keys itself: the
    // parsed document would look sorted whatever the file held.
    EXPECT_LT(text.find("\"Audio\""), text.find("\"Level\""));
    EXPECT_LT(text.find("\"Level\""), text.find("\"Skins\""));
    // An opening brace and three members, each ending its line, give four newlines before the
    // closing brace.
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 4) << "one key per line, for people reading it";
}

TEST_F(PrefStoreTest, ReadingTheOtherTypeOrAMissingKeyGivesTheDefault) {
    PrefStore store(file);
    store.SetInt("Number", 5);
    store.SetString("Text", "5");
    ASSERT_TRUE(store.Flush());
    PrefStore reloaded(file);

    // The same answers are expected from the live store and from one that took its types from the
    // file. "Text" holds "5", yet GetInt gives -1: nothing is converted between the types.
    for (PrefStore* s : {&store, &reloaded}) {
        SCOPED_TRACE(s == &store ? "in memory" : "after reload");
        EXPECT_EQ(s->GetString("Number", "def"), "def");
        EXPECT_EQ(s->GetInt("Text", -1), -1);
        EXPECT_EQ(s->GetInt("Missing", 42), 42);
        EXPECT_EQ(s->GetString("Missing"), "");
        EXPECT_TRUE(s->HasKey("Number"));
        EXPECT_FALSE(s->HasKey("Missing"));
    }
}

TEST_F(PrefStoreTest, SettingAKeyReplacesItsType) {
    PrefStore store(file);
    store.SetInt("Key", 1);
    store.SetString("Key", "one");
    // A key has one value, not one for each type. After SetString the number 1 is gone, so GetInt
    // falls back to its default.
    EXPECT_EQ(store.GetInt("Key", -1), -1);
    EXPECT_EQ(store.GetString("Key"), "one");
}

TEST_F(PrefStoreTest, AStringThatIsNotUtf8StillSaves) {
    PrefStore store(file);
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text in its default
    // mode. One bad string must not cost the player the other values.
    store.SetString("Name", "bad \xff byte");
    store.SetInt("Level", 3);
    bool ok = false;
    EXPECT_NO_THROW(ok = store.Flush());
    EXPECT_TRUE(ok);
    PrefStore again(file);
    EXPECT_EQ(again.GetInt("Level"), 3);
    // Just the readable start is checked, which leaves open what the bad byte turns into.
    EXPECT_TRUE(again.GetString("Name").starts_with("bad "));
}

TEST_F(PrefStoreTest, DeletionsReachTheFile) {
    {
        PrefStore store(file);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetString("C", "3");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("A");
        // Deleting a key that is not there changes nothing and does not make the next Flush fail.
        store.DeleteKey("NotThere");
        ASSERT_TRUE(store.Flush());
    }
    {
        PrefStore store(file);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "C"}));
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(PrefStore(file).Keys().empty());
    // An emptied store writes an empty JSON object, not an empty file: a file of zero bytes counts
    // as damaged on the next load.
    EXPECT_EQ(json::parse(readBytes(file)), json::object());
}

TEST_F(PrefStoreTest, SnapshotHoldsIntsAsNumbersAndStringsAsStrings) {
    PrefStore store(file);
    store.SetInt("Money", 120);
    store.SetString("ActiveSkin", "reg_standard_male");
    store.SetString("Quests", "[null]");
    EXPECT_EQ(store.Snapshot(), json({{"Money", 120}, {"ActiveSkin", "reg_standard_male"}, {"Quests", "[null]"}}));
    // With no file at the path the snapshot is an empty object rather than JSON null, so callers
    // can look up keys in it without a special case.
    EXPECT_EQ(PrefStore(dir / "none.json").Snapshot(), json::object());
}

// ---- crash safety ----

// Stops every flush between the durable temporary and the rename, as a power cut would.
class InterruptedStore : public PrefStore {
public:
    using PrefStore::PrefStore;
    // Filled in during the flush, because the file and the temporary can only be compared at the
    // moment of the cut.
    std::string tempSeen, fileSeen;
    fs::path tempPath;

protected:
    // Called with the finished temporary's path before it takes the real name. Returning false
    // makes Flush stop there and report failure, with the temporary left on disk.
    bool BeforeReplace(const fs::path& tmp) override {
        tempPath = tmp;
        tempSeen = readBytes(tmp);
        fileSeen = readBytes(File());
        return false;
    }
};

TEST_F(PrefStoreTest, FlushCutBeforeRenameLeavesTheOldFileWhole) {
    {
        PrefStore store(file);
        store.SetInt("Money", 10);
        store.SetString("ActiveSkin", "reg_standard_male");
        ASSERT_TRUE(store.Flush());
    }
    const std::string oldBytes = readBytes(file);
    fs::path tmp;
    {
        InterruptedStore store(file);
        ASSERT_EQ(store.GetInt("Money"), 10);
        store.SetInt("Money", 99);
        store.SetString("ActiveSkin", "prem_robot");
        EXPECT_FALSE(store.Flush());
        tmp = store.tempPath;
        // rfind with position 0 can match only at the start, so this is a prefix test that leaves
        // the rest of the temporary's name free.
        EXPECT_EQ(tmp.filename().string().rfind("prefs.json.tmp", 0), 0u) << tmp;
        // At the cut the new content is complete in the temporary and the old one in the file.
        EXPECT_EQ(json::parse(store.tempSeen)["Money"], 99);
        EXPECT_EQ(store.fileSeen, oldBytes);
    }
    EXPECT_EQ(readBytes(file), oldBytes);
    // Without this the later check that the temporary is gone would pass even if there had never
    // been one.
    ASSERT_TRUE(fs::exists(tmp));

    PrefStore next(file);
    // The temporary held a complete 99, yet 10 is loaded: a save counts once it has been renamed,
    // not once it has been written.
    EXPECT_EQ(next.GetInt("Money"), 10);
    EXPECT_EQ(next.GetString("ActiveSkin"), "reg_standard_male");
    EXPECT_FALSE(fs::exists(tmp)) << "the leftover temporary is discarded";
    EXPECT_TRUE(corruptFiles().empty());
    EXPECT_EQ(errorsMentioning(""), 0);
}

// The browser build copies the data folder to lasting storage when it hears of a change: it must
// hear of each save that reached the disk, after the new file is in place, and of no other; and
// of a damaged file moved aside, once it has been moved.
TEST_F(PrefStoreTest, WrittenHookHearsEachSaveOnceTheFileIsInPlace) {
    std::vector<int> moneyOnDisk;
    // Reads the amount from the file at the moment of the call. A call made before the rename
    // would record the older amount, or fail to parse when no file exists yet.
    PrefStore::written = [&] { moneyOnDisk.push_back(json::parse(readBytes(file))["Money"].get<int>()); };
    {
        PrefStore store(file);
        store.SetInt("Money", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("Money", 2);
        ASSERT_TRUE(store.Flush());
    }
    {
        InterruptedStore store(file);
        store.SetInt("Money", 3);
        EXPECT_FALSE(store.Flush());
    }
    // The hook is static and the lambda holds references to this test's locals, so it must be
    // cleared before they go out of scope.
    PrefStore::written = nullptr;
    // The cut save of 3 adds nothing; the two finished saves add one entry each, in order.
    EXPECT_EQ(moneyOnDisk, (std::vector<int>{1, 2}));
}

TEST_F(PrefStoreTest, WrittenHookHearsADamagedFileMovedAside) {
    // The closing brace is missing, so the text does not parse.
    writeBytes(file, R"({"Money": 5)");
    std::vector<size_t> movedAside;
    PrefStore::written = [&] { movedAside.push_back(corruptFiles().size()); };
    PrefStore store(file);
    PrefStore::written = nullptr;
    // One entry means one call, and its value 1 means the moved file was already there to be
    // counted. A call before the move would have recorded 0.
    EXPECT_EQ(movedAside, (std::vector<size_t>{1}));
}

TEST_F(PrefStoreTest, LeftoverTemporaryWithoutAFileStartsEmpty) {
    // A temporary is not used as a substitute for a missing file: the store starts empty and the
    // leftover is removed.
    writeBytes(file.string() + ".tmp", R"({"Money": 5)");
    PrefStore store(file);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// ---- failing flushes ----

TEST_F(PrefStoreTest, FlushCreatesAMissingDirectory) {
    // Neither "a" nor "a/b" exists. Building the store there must work, and the directories are
    // made by the time Flush has succeeded.
    const fs::path nested = dir / "a" / "b" / PrefStore::kFileName;
    PrefStore store(nested);
    store.SetInt("Level", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefStore(nested).GetInt("Level"), 2);
}

// Every write of a save fails as on a full disk.
class FullDiskStore : public PrefStore {
public:
    using PrefStore::PrefStore;

protected:
    // Follows the convention of POSIX write: -1 for failure, with the cause in errno. The cause
    // matters, as the player is told "disk full" for ENOSPC.
    ssize_t WriteSome(int, const char*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

// One way for a save to fail. arrange runs twice in a test, so it must give the same path and
// leave the same state both times.
struct FlushFailure {
    const char* name;
    // Sabotages the directory after the store has loaded; returns the path the store saves to.
    std::function<fs::path(const fs::path& dir)> arrange;
    const char* told;  // the reason the player is given
    bool fullDisk = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FlushFailure& c, std::ostream* os) { *os << c.name; }

class FlushFailureTest : public PrefStoreTest, public ::testing::WithParamInterface<FlushFailure> {};

TEST_P(FlushFailureTest, FailsWithAnErrorAndKeepsTheOldFile) {
    const fs::path target = GetParam().arrange(dir);
    // In the DirectoryIsAFile case the target lies below a plain file, so it does not exist and
    // there are no old bytes to compare.
    const std::string before = fs::exists(target) ? readBytes(target) : "";
    std::unique_ptr<PrefStore> store =
        GetParam().fullDisk ? std::make_unique<FullDiskStore>(target) : std::make_unique<PrefStore>(target);
    std::vector<std::string> told;
    store->OnSaveFailed([&](const std::string& reason) { told.push_back(reason); });
    store->SetInt("Money", 77);
    GetParam().arrange(dir);  // again: loading may have tidied the sabotage away
    // Starts as true so that a Flush that throws before assigning cannot pass for one that
    // returned false.
    bool ok = true;
    EXPECT_NO_THROW(ok = store->Flush());
    EXPECT_FALSE(ok);
    EXPECT_EQ(errorsMentioning("could not save", target.string()), 1);
    if (fs::is_regular_file(target)) {
        EXPECT_EQ(readBytes(target), before);
    }
    EXPECT_EQ(store->GetInt("Money"), 77) << "values stay in memory for the next try";
    EXPECT_EQ(store->SaveProblem(), GetParam().told);
    // Told once for a run of failures, however many saves fail.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(told, std::vector<std::string>{GetParam().told});
    // When the parent is a plain file it cannot be listed. The error code turns that into an empty
    // loop instead of an exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(target.parent_path(), ec))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "a failed save leaves " << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, FlushFailureTest,
    ::testing::Values(
        FlushFailure{"DiskFull",
                     [](const fs::path& d) {
                         const fs::path f = d / "prefs.json";
                         // Writes only when the file is missing, so the second call restores what
                         // loading may have removed and otherwise changes nothing.
                         if (!fs::exists(f)) writeBytes(f, "{\"Money\": 1}\n");
                         return f;
                     },
                     "disk full", true},
        FlushFailure{"DirectoryIsAFile",
                     [](const fs::path& d) {
                         // A plain file stands where the store needs a directory, so the directory
                         // cannot be made or entered.
                         if (!fs::exists(d / "plain")) writeBytes(d / "plain", "x");
                         return d / "plain" / "prefs.json";
                     },
                     "not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, AGoodSaveEndsTheFailuresAndTheNextFailureIsToldAgain) {
    // Fails like FullDiskStore until full is cleared, then passes writes on to the real WriteSome.
    // One store can so go from failing to saving and back.
    struct Switchable : PrefStore {
        using PrefStore::PrefStore;
        bool full = true;
        ssize_t WriteSome(int fd, const char* data, size_t size) override {
            if (!full) return PrefStore::WriteSome(fd, data, size);
            errno = ENOSPC;
            return -1;
        }
    } store(file);
    int told = 0;
    store.OnSaveFailed([&](const std::string&) { ++told; });
    store.SetInt("Level", 4);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(told, 1);
    store.full = false;
    EXPECT_TRUE(store.Flush()) << "the next save tries again";
    // A good save clears the reason and also rearms the callback: two failures in a row told once,
    // and the failure after the success brings the count to 2.
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(PrefStore(file).GetInt("Level"), 4);
    store.full = true;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(told, 2);
}

// Whatever an unfinished save left at a temporary's name, of any kind, never stands in a save's way.
struct Leftover {
    const char* name;
    // Must cope with a name that is already taken, since the test calls it for ".tmp" both before
    // and after the store loads.
    std::function<void(const fs::path& at)> make;
};

void PrintTo(const Leftover& c, std::ostream* os) { *os << c.name; }

class LeftoverTest : public PrefStoreTest, public ::testing::WithParamInterface<Leftover> {};

TEST_P(LeftoverTest, NeverBlocksASave) {
    writeBytes(file, "{\"Money\": 1}\n");
    // The names cover the file's own temporary, that of the previous copy, and one with numbers at
    // its end.
    for (const char* suffix : {".tmp", ".prev.tmp", ".tmp-1-1"}) GetParam().make(file.string() + suffix);
    PrefStore store(file);
    // Loading clears leftovers, so an obstacle that Flush itself has to deal with must be made
    // after the constructor.
    GetParam().make(file.string() + ".tmp");  // one made while the game runs
    store.SetInt("Money", 5);
    EXPECT_TRUE(store.Flush());
    // A second save is needed because it turns the file holding 5 into the previous copy, which
    // brings that copy's temporary name into play as well.
    store.SetInt("Money", 6);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PrefStore(file).GetInt("Money"), 6);
    EXPECT_EQ(PrefStore(store.PreviousFile()).GetInt("Money"), 5);
}

// Each kind blocks in its own way. A directory with something inside cannot be removed by a plain
// remove, a write through the link fails as on a full disk, and opening a fifo for writing waits
// for a reader, which would hang the save.
INSTANTIATE_TEST_SUITE_P(
    Prefs, LeftoverTest,
    ::testing::Values(
        Leftover{"Directory", [](const fs::path& at) { fs::create_directories(at / "blocker"); }},
        Leftover{"EmptyDirectory", [](const fs::path& at) { fs::create_directories(at); }},
        Leftover{"LinkToFullDevice",
                 [](const fs::path& at) {
                     std::error_code ec;
                     // The error code keeps a name that already exists from throwing.
                     fs::create_symlink("/dev/full", at, ec);
                 }},
        Leftover{"Fifo", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }},
        Leftover{"HalfWrittenFile", [](const fs::path& at) { writeBytes(at, "{\"Money\": 9"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- damaged files ----

struct Damage {
    const char* name;
    // A std::string rather than a C string, because one case holds a zero byte.
    std::string bytes;
    const char* problem;  // part of the logged message
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsBytesAndTheStoreStartsEmpty) {
    writeBytes(file, GetParam().bytes);
    std::unique_ptr<PrefStore> store;
    ASSERT_NO_THROW(store = std::make_unique<PrefStore>(file));

    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(fs::exists(file));
    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), GetParam().bytes);
    EXPECT_EQ(errorsMentioning(file.string(), GetParam().problem), 1);
    EXPECT_EQ(errorsMentioning(aside[0].string()), 1) << "the message says where the file went";
    // dump throws on text that is not UTF-8. A parser message may quote the damaged bytes, so raw
    // 0xff must not get into the log through it.
    for (auto& e : Log::Entries()) EXPECT_NO_THROW(json(e.text).dump()) << "log text must stay valid UTF-8";

    store->SetInt("Level", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(PrefStore(file).GetInt("Level"), 1);
    // A later save must leave the moved file alone; it may be the only remaining record of the
    // player's values.
    EXPECT_EQ(readBytes(aside[0]), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedFileTest,
    ::testing::Values(Damage{"Empty", "", "unexpected end of input"},
                      Damage{"Truncated", "{\n  \"Level\": 3,\n  \"Mon", "line 3"},
                      Damage{"Array", "[1, 2, 3]", "holds an array"},
                      Damage{"BareString", "\"Level\"", "holds a string"},
                      Damage{"Garbage", std::string("\x7f" "ELF\x02\x01\x00\xff\xfe", 9), "syntax error"},
                      Damage{"BadUtf8InString", "{\"ActiveSkin\": \"\xff\xfe\"}", "UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OddMember {
    const char* name;
    // Raw JSON text, pasted into the file unquoted.
    const char* value;
    const char* kind;
};

void PrintTo(const OddMember& c, std::ostream* os) { *os << c.name; }

class OddMemberTest : public PrefStoreTest, public ::testing::WithParamInterface<OddMember> {};

TEST_P(OddMemberTest, IsSkippedWithAnErrorAndTheRestKept) {
    // The odd member stands between two good ones, for example {"Level": 4, "Odd": 1.5, "Skins":
    // "[]"}, so reading must carry on past it.
    writeBytes(file, std::string(R"({"Level": 4, "Odd": )") + GetParam().value + R"(, "Skins": "[]"})");
    PrefStore store(file);
    EXPECT_FALSE(store.HasKey("Odd"));
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_EQ(store.GetString("Skins"), "[]");
    EXPECT_EQ(errorsMentioning("\"Odd\"", GetParam().kind), 1);
    EXPECT_TRUE(corruptFiles().empty()) << "the file as a whole is sound";
}

// The two range cases would look valid if simply cut to 32 bits: 4294967296 is 2^32 and would
// become 0, and -2147483649 is one below INT_MIN and would wrap to INT_MAX.
INSTANTIATE_TEST_SUITE_P(Prefs, OddMemberTest,
                         ::testing::Values(OddMember{"Float", "1.5", "non-integer number"},
                                           OddMember{"Object", R"({"Counter": 1})", "an object"},
                                           OddMember{"Array", "[1]", "an array"},
                                           OddMember{"Boolean", "true", "a boolean"},
                                           OddMember{"Null", "null", "null"},
                                           OddMember{"TooBig", "4294967296", "out of range"},
                                           OddMember{"TooSmall", "-2147483649", "out of range"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, ASecondDamagedStartKeepsTheFirstMovedAsideFile) {
    writeBytes(file, "first damage");
    PrefStore first(file);
    // Often written within the same second as the first damage, so the time stamp alone may not
    // keep the two names apart.
    writeBytes(file, "second damage");
    PrefStore second(file);

    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{readBytes(aside[0]), readBytes(aside[1])};
    // Sorted so that the check does not depend on which file got which name.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PrefStoreTest, CorruptNameIsUtcStampedAndCountsPastTakenNames) {
    // 2024-02-29 23:59:58 UTC
    const auto when = std::chrono::system_clock::from_time_t(1709251198);
    const std::string base = file.string() + ".corrupt-20240229T235958Z";
    EXPECT_EQ(PrefStore::FreeCorruptName(file, when), fs::path(base));
    writeBytes(base, "a");
    writeBytes(base + "-1", "b");
    // The plain name and "-1" are both taken, so the first free one is "-2".
    EXPECT_EQ(PrefStore::FreeCorruptName(file, when), fs::path(base + "-2"));
}

TEST_F(PrefStoreTest, ADirectoryInPlaceOfTheFileIsMovedAside) {
    // The directory is not empty, so it has to be moved with its content; afterwards the path is
    // free for the save below.
    fs::create_directories(file / "inside");
    PrefStore store(file);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(corruptFiles().size(), 1u);
    EXPECT_EQ(errorsMentioning(file.string(), "not a regular file"), 1);
    store.SetInt("Level", 1);
    EXPECT_TRUE(store.Flush());
}

// ---- the previous copy ----

// Two finished saves: Level 1, then Level 2. The second one keeps the first as the previous copy.
class PreviousCopyTest : public PrefStoreTest {
protected:
    void SetUp() override {
        // Must come first: it sets dir and file and clears the log.
        PrefStoreTest::SetUp();
        PrefStore store(file);
        store.SetInt("Level", 1);
        ASSERT_TRUE(store.Flush());
        // Kept as bytes, so the tests can prove that the previous copy is the replaced file itself
        // and not a rewritten one.
        firstBytes = readBytes(file);
        store.SetInt("Level", 2);
        ASSERT_TRUE(store.Flush());
        // Cleared again so that the counts in the tests cover only what happens after this setup.
        Log::Clear();
    }
    fs::path prev() const { return file.string() + PrefStore::kPreviousSuffix; }
    std::string firstBytes;
};

TEST_F(PreviousCopyTest, EachSaveKeepsTheFileItReplacesAsThePreviousCopy) {
    EXPECT_EQ(readBytes(prev()), firstBytes);
    EXPECT_EQ(PrefStore(file).GetInt("Level"), 2) << "the current file is what loads";
    EXPECT_EQ(errorsMentioning(""), 0);
}

TEST_F(PreviousCopyTest, ADamagedFileGivesWayToThePreviousCopyWithOneError) {
    writeBytes(file, "{\"Level\": 2, \"Mon");
    PrefStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 1);
    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), "{\"Level\": 2, \"Mon");
    EXPECT_EQ(errorsMentioning("loaded the previous copy \"" + prev().string() + "\"", aside[0].string()), 1);
    EXPECT_EQ(errorsMentioning(""), 1);

    // The previous copy stays until a good current file exists again, then rotates as usual.
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(readBytes(prev()), firstBytes);
    // This save replaces the file holding 3, which becomes the previous copy. Level 1 is gone from
    // then on.
    store.SetInt("Level", 4);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefStore(prev()).GetInt("Level"), 3);
    EXPECT_EQ(PrefStore(file).GetInt("Level"), 4);
}

TEST_F(PreviousCopyTest, BothDamagedAreMovedAsideAndTheStoreStartsEmpty) {
    writeBytes(file, "");
    writeBytes(prev(), "[1]");
    PrefStore store(file);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(prev()));
    std::vector<fs::path> prevAside;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.json.prev.corrupt-")) prevAside.push_back(e.path());
    ASSERT_EQ(prevAside.size(), 1u);
    EXPECT_EQ(readBytes(prevAside[0]), "[1]");
    EXPECT_EQ(errorsMentioning("is damaged too (holds an array", "starting with no saved values"), 1);
    EXPECT_EQ(errorsMentioning(""), 1);
}

TEST_F(PreviousCopyTest, AMissingFileStartsEmptyEvenWithAPreviousCopy) {
    // Deleting the profile is how a player or tester resets it; the old copy must not come back.
    fs::remove(file);
    EXPECT_TRUE(PrefStore(file).Keys().empty());
    EXPECT_EQ(errorsMentioning(""), 0);
}

TEST_F(PreviousCopyTest, AnUnfinishedPreviousCopyIsDiscarded) {
    // Complete and readable, yet 9 must turn up neither in the store nor in the previous copy.
    writeBytes(prev().string() + ".tmp", "{\"Level\": 9}");
    PrefStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_FALSE(fs::exists(prev().string() + ".tmp"));
    EXPECT_EQ(readBytes(prev()), firstBytes);
}

// The owner's check: a negative level is nothing it ever writes.
std::string levelCheck(const json& doc) {
    // Returns the problem as text, or "" when there is none. The order of the tests matters:
    // looking up a missing key in a const json is undefined, and get<int>() throws on a string. A
    // Level of -4 gives "bad level"; a Level of the wrong type passes.
    return doc.contains("Level") && doc["Level"].is_number_integer() && doc["Level"].get<int>() < 0 ? "bad level" : "";
}

// A game that ends before its next save (a kill, a closed tab) must find the recovered profile,
// not a missing file and a fresh start.
TEST_F(PreviousCopyTest, TheRecoveredCopyIsPutBackAsTheFileAtOnce) {
    struct Case {
        const char* name;
        std::string damaged;
        PrefStore::ContentCheck check;
    } cases[] = {
        {"unreadable", "{\"Level\": 2, \"Mon", nullptr},
        {"a count its owner never writes", "{\"Level\": -4}", levelCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous copy still holds Level 1 in the second round, because no store in this loop
        // saves.
        writeBytes(file, c.damaged);
        { PrefStore store(file, c.check); }  // ends without a save
        EXPECT_EQ(readBytes(file), firstBytes);
        EXPECT_EQ(PrefStore(file, c.check).GetInt("Level"), 1);
        // corruptFiles() returns a finished list, so removing files here does not disturb a
        // directory walk.
        for (const fs::path& aside : corruptFiles()) fs::remove(aside);
    }
}

TEST_F(PreviousCopyTest, AFileItsOwnerCouldNotHaveWrittenGivesWayToASoundPreviousCopy) {
    // Valid JSON with usable types: only the owner's check refuses it.
    writeBytes(file, "{\"Level\": -4, \"Money\": 9}");
    PrefStore store(file, levelCheck);
    EXPECT_EQ(store.GetInt("Level"), 1);
    // The previous copy replaces the refused file as a whole. Money is not carried over, even
    // though its value was fine.
    EXPECT_FALSE(store.HasKey("Money"));
    ASSERT_EQ(corruptFiles().size(), 1u);
    EXPECT_EQ(errorsMentioning("bad level; moved aside to", "loaded the previous copy"), 1);
}

TEST_F(PreviousCopyTest, WithoutASoundPreviousCopyTheOddFileIsReadAsItIs) {
    // The previous copy in turn fails the check, does not parse, or, for the empty string, is
    // removed. With nothing better to fall back on, odd values are preferred to none.
    for (const std::string prevBytes : {"{\"Level\": -1}", "garbage", ""}) {
        writeBytes(file, "{\"Level\": -4, \"Money\": 9}");
        if (prevBytes.empty())
            fs::remove(prev());
        else
            writeBytes(prev(), prevBytes);
        Log::Clear();
        PrefStore store(file, levelCheck);
        EXPECT_EQ(store.GetInt("Level"), -4) << prevBytes;
        EXPECT_EQ(store.GetInt("Money"), 9) << prevBytes;
        EXPECT_TRUE(corruptFiles().empty()) << prevBytes;
        EXPECT_EQ(errorsMentioning(""), 0) << "the owner logs what it cannot use";
    }
}

}  // namespace
