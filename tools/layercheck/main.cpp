// layercheck: reads the game's layers from game/CMakeLists.txt (each `vantor_game_layer(name
// uses...)` line) and checks every source file below game/: an include of another game folder
// must name a layer the including layer uses, and no chain of includes may lead back to the
// file it started from. Prints one line per problem; exit status 1 when there is any.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Layers = std::map<std::string, std::set<std::string>>;

Layers ReadLayers(const fs::path& cmakeFile) {
    std::ifstream in(cmakeFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    static const std::regex call(R"(^vantor_game_layer\(([a-z]+)([^)]*)\))", std::regex::multiline);
    Layers layers;
    for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
        std::set<std::string>& uses = layers[(*it)[1]];
        std::istringstream rest((*it)[2]);
        for (std::string word; rest >> word;) uses.insert(word);
    }
    return layers;
}

// The game folder a path below game/ belongs to ("model" for game/model/settings/X.h).
std::string LayerOf(const std::string& gameRelative) { return gameRelative.substr(0, gameRelative.find('/')); }

struct Checker {
    fs::path root;
    Layers layers;
    std::map<std::string, std::vector<std::string>> includes;  // file -> game files it includes
    std::vector<std::string> problems;

    void Scan() {
        static const std::regex include(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
        for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::string file = fs::relative(entry.path(), root).generic_string();
            std::string layer = LayerOf(file.substr(5));
            if (!layers.count(layer)) {
                problems.push_back(file + ": folder \"" + layer + "\" is not a layer in game/CMakeLists.txt");
                continue;
            }
            std::ifstream in(entry.path());
            int lineNo = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNo;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[1];
                std::string targetLayer = LayerOf(target.substr(5));
                if (targetLayer != layer && !layers[layer].count(targetLayer))
                    problems.push_back(file + ":" + std::to_string(lineNo) + ": " + layer + " may not include " +
                                       target);
                includes[file].push_back(target);
            }
        }
    }

    // Depth first over the include graph; a file met again on the current chain closes a cycle.
    void FindCycles() {
        std::map<std::string, int> state;  // 1 on the chain, 2 done
        std::vector<std::string> chain;
        std::set<std::string> reported;
        std::function<void(const std::string&)> visit = [&](const std::string& file) {
            state[file] = 1;
            chain.push_back(file);
            for (const std::string& next : includes[file]) {
                if (state[next] == 1) {
                    std::string cycle;
                    bool on = false;
                    for (const std::string& c : chain) {
                        on = on || c == next;
                        if (on) cycle += c + " -> ";
                    }
                    cycle += next;
                    if (reported.insert(next).second) problems.push_back("include cycle: " + cycle);
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
            chain.pop_back();
            state[file] = 2;
        };
        for (const auto& [file, _] : includes)
            if (state[file] == 0) visit(file);
    }
};

}  // namespace

int main(int argc, char** argv) {
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    Checker c{root, ReadLayers(root / "game" / "CMakeLists.txt"), {}, {}};
    if (c.layers.empty()) {
        std::cerr << (root / "game" / "CMakeLists.txt").string() << ": no vantor_game_layer lines\n";
        return 2;
    }
    c.Scan();
    c.FindCycles();
    for (const std::string& p : c.problems) std::cout << p << "\n";
    if (!c.problems.empty()) return 1;
    std::cout << "layercheck: " << c.includes.size() << " files in " << c.layers.size()
              << " layers, every include points down, no include cycle\n";
    return 0;
}
