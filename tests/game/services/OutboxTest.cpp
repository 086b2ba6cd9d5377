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

// Each test writes through an outbox and then judges the file itself, either as raw text or as
// parsed lines. The outbox mostly lives in an inner scope, so that it is closed before the file is
// read or opened by a second outbox, which stands for the next run. Time comes from `now`, which a
// test sets by hand.
class OutboxTest : public ::testing::Test {
protected:
    fs::path dir = vantor::test::FreshTestDir("vantor_outbox");
    // Built from `dir`, so it must stay declared after it.
    fs::path file = dir / "events.jsonl";
    double now = 1.25;
    sdk::JsonlOutbox::Clock clock = [this] { return now; };
    void TearDown() override { fs::remove_all(dir); }
};

// The text is compared byte for byte: the inner fields come out sorted by name, 37.0 keeps its
// decimal, and the clock is read anew for each line.
TEST_F(OutboxTest, OneObjectPerLineWithSeqTimeEventAndFields) {
    {
        sdk::JsonlOutbox box(file, clock);
        box.Append("ad", {{"placement", "AdButton"}, {"amount", 37.0}});
        now = 2.5;
        box.Append("level_start", {{"level_index", 3}});
    }
    std::string raw = ReadAll(file);
    EXPECT_EQ(raw,
              "{\"seq\":1,\"time\":1.25,\"event\":\"ad\",\"fields\":{\"amount\":37.0,\"placement\":\"AdButton\"}}\n"
              "{\"seq\":2,\"time\":2.5,\"event\":\"level_start\",\"fields\":{\"level_index\":3}}\n");
}

// The last whole line is number 2, so the next is 3 again. A line break has to end the torn piece
// first, or the new object would be glued to it and both lost. The raw text is searched because
// parsing the torn line would throw.
TEST_F(OutboxTest, NumbersGoOnAcrossRunsAndATornLineStaysApart) {
    {
        sdk::JsonlOutbox box(file, clock);
        box.Append("a", json::object());
        box.Append("b", json::object());
    }
    {
        std::ofstream out(file, std::ios::app);
        out << "{\"seq\":3,\"time\":1,\"ev";  // a crash in the middle of a line
    }
    {
        sdk::JsonlOutbox box(file, clock);
        EXPECT_EQ(box.NextSeq(), 3) << "the torn line is not counted";
        box.Append("c", json::object());
    }
    std::string raw = ReadAll(file);
    EXPECT_NE(raw.find("\"ev\n{\"seq\":3,"), std::string::npos) << raw;
    EXPECT_EQ(raw.back(), '\n');
}

TEST_F(OutboxTest, NumbersGoOnAfterAFileLongerThanTheTailItReads) {
    {
        sdk::JsonlOutbox box(file, clock);
        for (int i = 0; i < 3000; ++i) box.Append("resource", {{"amount", 37.0}, {"itemId", "gem_ad"}});
    }
    // Guards the test's own premise: 3000 lines of some 87 bytes make about 260,000, well over the
    // 131,072 needed.
    ASSERT_GT(fs::file_size(file), 128u * 1024);
    sdk::JsonlOutbox box(file, clock);
    EXPECT_EQ(box.NextSeq(), 3001);
}

// Two events are dropped but the problem is told once, with the path in the message.
TEST_F(OutboxTest, AFileThatCannotBeOpenedIsReportedOnceAndDropsEvents) {
    fs::create_directories(file);  // a directory where the file should be
    int problems = 0;
    std::string what;
    sdk::JsonlOutbox box(file, clock, [&](const std::string& p) {
        ++problems;
        what = p;
    });
    box.Append("a", json::object());
    box.Append("b", json::object());
    EXPECT_EQ(problems, 1);
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
}

}  // namespace

namespace {

// The last numbers there are: the line numbered the largest seq is written, and then the outbox
// stops, told once, rather than numbering on into negative numbers.
TEST_F(OutboxTest, TheLastNumberIsWrittenAndThenTheOutboxStops) {
    // One below the largest signed 64-bit number, so "b" takes the last one, "c" finds none left
    // and is reported, and "d" is dropped silently.
    std::ofstream(file) << R"({"seq":9223372036854775806,"time":0.5,"event":"a","fields":{}})" "\n";
    std::vector<std::string> told;
    {
        sdk::JsonlOutbox box(file, clock, [&](const std::string& p) { told.push_back(p); });
        box.Append("b", json::object());
        EXPECT_TRUE(told.empty());
        box.Append("c", json::object());
        box.Append("d", json::object());
    }
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["seq"], 9223372036854775807LL);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("has used up its sequence numbers"), std::string::npos) << told[0];

    told.clear();
    // The file's last line already holds the largest number, so a new run adds nothing and reports
    // once more.
    sdk::JsonlOutbox again(file, clock, [&](const std::string& p) { told.push_back(p); });
    again.Append("e", json::object());
    EXPECT_EQ(ReadLines(file).size(), 2u) << "a used-up file is left as it is";
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(OutboxTest, ALinkInTheOutboxsPlaceIsNeverFollowed) {
    const fs::path elsewhere = dir / "elsewhere.jsonl";
    // The target exists and is writable, so an open that followed the link would succeed and leave
    // text in it.
    std::ofstream(elsewhere) << "";
    fs::create_symlink(elsewhere, file);
    std::vector<std::string> told;
    sdk::JsonlOutbox box(file, clock, [&](const std::string& p) { told.push_back(p); });
    box.Append("a", json::object());
    EXPECT_EQ(ReadAll(elsewhere), "");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("cannot open " + file.string(), 0), 0u) << told[0];
}

}  // namespace
