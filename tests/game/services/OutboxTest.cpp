// The JSON-lines outbox the simulated services write: line shape, numbering across runs, whole
// lines after a torn write, and a file that cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "OutboxSupport.h"
#include "sdk/outbox/JsonlOutbox.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using servicestest::ReadAll;
using servicestest::ReadLines;

// Gives each test a new folder and a clock it can set by hand. The file path is built from dir, so
// dir has to be declared first.
class OutboxTest : public ::testing::Test {
protected:
    fs::path dir = vantor::test::FreshTestDir("vantor_outbox");
    fs::path file = dir / "events.jsonl";
    double now = 1.25;
    // Reads now at each call, so a test can move time between two appends by assigning to it.
    sdk::JsonlOutbox::Clock clock = [this] { return now; };
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(OutboxTest, OneObjectPerLineWithSeqTimeEventAndFields) {
    {
        // The inner scope closes the outbox before the file is read back.
        sdk::JsonlOutbox box(file, clock);
        box.Append("ad", {{"placement", "AdButton"}, {"amount", 37.0}});
        now = 2.5;
        box.Append("level_start", {{"level_index", 3}});
    }
    std::string raw = ReadAll(file);
    // The fields come out sorted by key, amount before placement, although they were given the
    // other way round.
    EXPECT_EQ(raw,
              "{\"seq\":1,\"time\":1.25,\"event\":\"ad\",\"fields\":{\"amount\":37.0,\"placement\":\"AdButton\"}}\n"
              "{\"seq\":2,\"time\":2.5,\"event\":\"level_start\",\"fields\":{\"level_index\":3}}\n");
}

TEST_F(OutboxTest, NumbersGoOnAcrossRunsAndATornLineStaysApart) {
    {
        sdk::JsonlOutbox box(file, clock);
        box.Append("a", json::object());
        box.Append("b", json::object());
    }
    {
        // Append mode keeps the two whole lines and adds a third with no newline at its end.
        std::ofstream out(file, std::ios::app);
        out << "{\"seq\":3,\"time\":1,\"ev";  // a crash in the middle of a line
    }
    {
        sdk::JsonlOutbox box(file, clock);
        EXPECT_EQ(box.NextSeq(), 3) << "the torn line is not counted";
        box.Append("c", json::object());
    }
    std::string raw = ReadAll(file);
    // The new outbox must end the torn line first, or its own record would be glued to it and
    // neither could be parsed.
    EXPECT_NE(raw.find("\"ev\n{\"seq\":3,"), std::string::npos) << raw;
    EXPECT_EQ(raw.back(), '\n');
}

TEST_F(OutboxTest, NumbersGoOnAfterAFileLongerThanTheTailItReads) {
    {
        sdk::JsonlOutbox box(file, clock);
        for (int i = 0; i < 3000; ++i) box.Append("resource", {{"amount", 37.0}, {"itemId", "gem_ad"}});
    }
    // Guards the test itself: 3000 lines of some 86 bytes come to about 250 KB, well past 128 KB.
    // Were the lines to shrink below that, the check on the number would prove little.
    ASSERT_GT(fs::file_size(file), 128u * 1024);
    sdk::JsonlOutbox box(file, clock);
    EXPECT_EQ(box.NextSeq(), 3001);
}

TEST_F(OutboxTest, AFileThatCannotBeOpenedIsReportedOnceAndDropsEvents) {
    // A directory cannot be opened for writing, whatever rights the test runs with.
    fs::create_directories(file);  // a directory where the file should be
    int problems = 0;
    std::string what;
    sdk::JsonlOutbox box(file, clock, [&](const std::string& p) {
        ++problems;
        what = p;
    });
    // Both appends fail and neither may throw, but the callback must hear of the problem once
    // only.
    box.Append("a", json::object());
    box.Append("b", json::object());
    EXPECT_EQ(problems, 1);
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
}

}  // namespace
