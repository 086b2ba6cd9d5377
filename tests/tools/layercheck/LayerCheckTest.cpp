// layercheck over a small tree built in the test: the module order of the top CMakeLists.txt,
// the game's layers, and one include that breaks the rule per case.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>

#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first because an ofstream does not make them. Opening truncates, so a
// second write to the same path replaces the file.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A tree that passes: engine/core < game (two layers) < bot < runner < app < tools < tests.
void WriteTree(const fs::path& root, const std::string& layers) {
    Write(root / "CMakeLists.txt", "set(VANTOR_MODULES\n  engine/core game bot runner app tools tests)\n");
    Write(root / "game/CMakeLists.txt", layers);
    Write(root / "engine/core/Math.h", "#pragma once\n");
    Write(root / "game/model/Player.h", "#include \"engine/core/Math.h\"\n");
    Write(root / "game/run/Run.h", "#include \"game/model/Player.h\"\n");
    Write(root / "bot/Bot.h", "#include \"game/run/Run.h\"\n");
    // Neither <vector> nor Local.h names a module or a file of this tree, and the passing case
    // expects exit status 0, so includes of this kind have to be accepted.
    Write(root / "runner/Session.h", "#include \"bot/Bot.h\"\n#include <vector>\n#include \"Local.h\"\n");
    Write(root / "app/Window.h", "#include \"runner/Session.h\"\n");
    Write(root / "tools/soak/main.cpp", "#include \"runner/Session.h\"\n");
    Write(root / "tests/app/WindowTest.cpp", "#include \"app/Window.h\"\n#include \"tools/soak/main.cpp\"\n");
}

// The exit code, or -1 when the process did not end by a normal exit, with stdout and stderr
// merged in one text.
struct Result {
    int status;
    std::string out;
};

Result RunLayercheck(const fs::path& root) {
    // The quotes keep a root with spaces as one argument. popen reads stdout only, so stderr is
    // redirected into it to have messages from both streams in the result.
    std::string command = std::string(LAYERCHECK_BINARY) + " '" + root.string() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    // pclose waits for the child and gives a wait status, not an exit code, hence the decoding.
    // The output is read to its end first, so the child cannot block on a full pipe.
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The first name declares a layer and the names after it are the layers it may use: model uses
// none, run uses model.
const char* kLayers = "vantor_game_layer(model)\nvantor_game_layer(run model)\n";

TEST(LayerCheckTest, FindsEveryIncludeThatPointsUpOrCloses) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // what breaks the rule: file, text
        std::string layers;        // game/CMakeLists.txt
        // Matched as a substring, so a case may drop the position or the reason. The cycle case
        // stops at "runner/", which leaves open which of the two files the report starts from.
        std::string expected;      // a line of the report ("" when it passes)
    } cases[] = {
        {"the tree as it should be", {}, kLayers, ""},
        {"the runner includes the app", {{"runner/Replay.cpp", "#include \"app/Window.h\"\n"}}, kLayers,
         "runner/Replay.cpp:1: runner may not include app/Window.h (app comes after it in VANTOR_MODULES)"},
        {"the bot includes the runner", {{"bot/Hands.cpp", "// hands\n#include \"runner/Session.h\"\n"}}, kLayers,
         "bot/Hands.cpp:2: bot may not include runner/Session.h"},
        {"a tool includes a test", {{"tools/soak/Extra.cpp", "#include \"tests/app/WindowTest.cpp\"\n"}}, kLayers,
         "tools may not include tests/app/WindowTest.cpp"},
        {"the engine includes the game", {{"engine/core/Log.cpp", "#include \"game/model/Player.h\"\n"}}, kLayers,
         "engine/core may not include game/model/Player.h"},
        {"a lower game layer includes a higher one", {{"game/model/Money.cpp", "#include \"game/run/Run.h\"\n"}}, kLayers, "game/model/Money.cpp:1: model may not include game/run/Run.h"},
        {"a layer uses one declared after it", {}, "vantor_game_layer(model run)\nvantor_game_layer(run model)\n",
         "layer model uses run, which is not a layer declared before it"},
        {"two files of one folder include each other", {{"runner/Options.h", "#include \"runner/Replay.h\"\n"}, {"runner/Replay.h", "#include \"runner/Options.h\"\n"}},
         kLayers,
         "include cycle: runner/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a tree without the files of the case before: a leftover
        // runner/Replay.cpp that includes the app would still be reported and give status 1 in
        // later cases.
        fs::path root = vantor::test::FreshTestDir("layercheck") / "tree";
        WriteTree(root, c.layers);
        for (const auto& [file, text] : c.files) Write(root / file, text);
        Result r = RunLayercheck(root);
        if (c.expected.empty()) {
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_NE(r.out.find("every include points down, no include cycle"), std::string::npos) << r.out;
        } else {
            // Exactly 1, not just nonzero: the shell's 127 for a binary it cannot find, or the -1
            // of a crash, must not count as a reported include.
            EXPECT_EQ(r.status, 1) << r.out;
            EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
        }
    }
}

}  // namespace
