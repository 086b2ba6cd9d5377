// Which levels `botreport --levels` plays: map indices, ranges and lists, refused when they
// do not name levels of the list.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/botreport/LevelChoice.h"

namespace {

using botreport::ParseLevelChoice;

// Feeds ParseLevelChoice a text and a level count of 60, so valid indices are 0 to 59. Ranges
// include both ends, and the result comes back sorted with duplicates dropped: "9,3,3-4" gives 3,
// 4, 9. Text that names no level of the list throws std::invalid_argument, whose message tells
// what was wrong.
TEST(LevelChoiceTest, NamesLevelsByMapIndex) {
    struct Case {
        std::string text;
        std::vector<int> levels;
    } cases[] = {
        {"30-31", {30, 31}},
        {"4", {4}},
        {"0,9,20-22", {0, 9, 20, 21, 22}},
        {"5-5", {5}},
        {"9,3,3-4", {3, 4, 9}},
        {"0-59", {}},
    };
    // Fills the expected list of the "0-59" case by its position, so that case has to stay at
    // index 5.
    for (int i = 0; i < 60; ++i) cases[5].levels.push_back(i);
    for (const Case& c : cases) EXPECT_EQ(ParseLevelChoice(c.text, 60), c.levels) << c.text;
}

TEST(LevelChoiceTest, RefusesWhatNamesNoLevel) {
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {"60", "past the last level (59)"}, {"58-60", "past the last level"}, {"31-30", "runs backwards"},
        {"", "not a level index"},         {"a-3", "'a-3' is not"},          {"3,", "'' is not"},
        {"-2", "not a level index"},       {"2x", "'2x' is not"},            {"1-2-3", "'1-2-3' is not"},
    };
    for (const Case& c : cases) {
        try {
            ParseLevelChoice(c.text, 60);
            // Reached only when nothing was thrown. It records a failure without leaving the test,
            // so the other cases still run.
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

}  // namespace
