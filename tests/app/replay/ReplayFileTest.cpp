// Reading replay files: a damaged one is refused with the file, the line and the problem.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runner/Replay.h"

namespace {

const std::string kHeader =
    R"({"vantor_replay":1,"seed":7,"dt":0.01666666753590107,"assets":"fnv1a64:0","prefs":null,"screen":[540,960]})";
const std::string kEnd = R"({"end":{"steps":10,"clock":0.2}})";

TEST(ReplayFileTest, ReadsWhatTheRecorderWrites) {
    runner::Replay r = runner::ParseReplay(kHeader + "\n" + R"({"f":2,"do":[["down",10,20],["up",10,20],["press","StartButton"]]})" +
                                         "\n" + R"({"f":5,"dt":0.03,"do":[["pause",true],["screen",600,800]]})" + "\n" +
                                         R"({"end":{"steps":10,"clock":0.2,"after":[["pause",true]]}})" + "\n",
                                     "r.jsonl");
    // The header's seed must come through unchanged.
    EXPECT_EQ(r.seed, 7u);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].step, 2);
    // Frame 2 has no "dt" of its own, so it takes the header's; frame 5 gives 0.03 and overrides
    // it for itself.
    EXPECT_EQ(r.frames[0].dt, r.dt);
    ASSERT_EQ(r.frames[0].actions.size(), 3u);
    EXPECT_EQ(r.frames[0].actions[2].name, "StartButton");
    EXPECT_FLOAT_EQ(r.frames[1].dt, 0.03f);
    // The step count comes from the end record: 10 steps, though only two frames have records.
    EXPECT_EQ(r.steps, 10);
    // "after" in the end record holds actions that belong to no frame, so they are kept apart from
    // r.frames.
    ASSERT_EQ(r.after.size(), 1u);
    EXPECT_TRUE(r.after[0].paused);
}

// One broken file: says is a part of the message that must appear, not the whole of it.
struct Damaged {
    const char* name;
    std::string text;
    const char* says;
};

TEST(ReplayFileTest, DamagedFilesAreRefusedWithTheLineAndTheProblem) {
    // Apart from the first four and the last, each text starts with the good header, so the fault
    // lies in a later line. The two step counts fail differently: 1e300 is no whole number to the
    // parser, while 999999999999 is one but lies beyond the limit.
    const Damaged cases[] = {
        {"empty", "", "r.jsonl: empty, not a replay"},
        {"not a replay", "{\"hello\":1}\n", "r.jsonl: line 1: not a replay"},
        {"garbage", std::string("\x01\xff\xfe{{", 5) + "\n", "r.jsonl: line 1: not a JSON object"},
        {"other version", R"({"vantor_replay":9,"seed":1})" "\n", "made by another version"},
        {"cut short", kHeader + "\n" + R"({"f":1,"do":[["down",1,1]]})" + "\n", "ends before its end record"},
        {"half a line", kHeader + "\n" + R"({"f":1,"do":[["do)", "line 2: not a JSON object"},
        {"unknown action", kHeader + "\n" + R"({"f":1,"do":[["jump",1,1]]})" + "\n" + kEnd, "line 2: unknown action"},
        {"point not numbers", kHeader + "\n" + R"({"f":1,"do":[["down","a",1]]})" + "\n" + kEnd, "\"down\" must be a number"},
        {"frames out of order", kHeader + "\n" + R"({"f":3})" + "\n" + R"({"f":2})" + "\n" + kEnd, "line 3: \"f\" is out of range"},
        {"bad frame time", kHeader + "\n" + R"({"f":1,"dt":-1})" + "\n" + kEnd, "line 2: \"dt\" is out of range"},
        {"endless", kHeader + "\n" + R"({"end":{"steps":1e300,"clock":0}})", "\"steps\" must be a whole number"},
        {"too long", kHeader + "\n" + R"({"end":{"steps":999999999999,"clock":0}})", "\"steps\" is out of range"},
        {"after the end", kHeader + "\n" + kEnd + "\n" + R"({"f":20})", "line 3: more after the end record"},
        {"no seed", R"({"vantor_replay":1,"dt":0.01,"assets":"x","prefs":null,"screen":[1,1]})", "\"seed\" must be"},
    };
    for (const Damaged& c : cases) {
        try {
            // The result is dropped because only the throw matters; reaching the next line means
            // the damaged file was accepted. An exception of another type is not caught here and
            // fails the test.
            runner::ParseReplay(c.text, "r.jsonl");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
