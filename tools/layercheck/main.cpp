// layercheck: the whole tree one-way. Reads the module order from the top CMakeLists.txt (the
// `set(VANTOR_MODULES ...)` list, lowest first) and the game's layers from game/CMakeLists.txt
// (each `vantor_game_layer(name uses...)` line), then checks every source file of every module:
// an include of another module must name one earlier in the list (engine/core before
// engine/render before sdk, game, bot, runner, app, tools, tests, bench and fuzz); inside game/
// an include of another layer must name a layer the including layer uses, and a layer may use
// only layers declared before it; no chain of includes may lead back to the file it started
// from. Prints one line per problem; exit status 1 when there is any.
#include <algorithm>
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

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's layers in declaration order, each with the layers it uses.
struct Layers {
    std::vector<std::string> order;
    std::map<std::string, std::set<std::string>> uses;
};

Layers ReadLayers(const fs::path& cmakeFile) {
    std::string s = ReadText(cmakeFile);
    static const std::regex call(R"(^vantor_game_layer\(([a-z]+)([^)]*)\))", std::regex::multiline);
    Layers layers;
    for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
        layers.order.push_back((*it)[1]);
        std::set<std::string>& uses = layers.uses[(*it)[1]];
        std::istringstream rest((*it)[2]);
        for (std::string word; rest >> word;) uses.insert(word);
    }
    return layers;
}

// The modules of the top CMakeLists.txt, lowest first ("engine/core", ..., "game", ..., "fuzz").
std::vector<std::string> ReadModules(const fs::path& cmakeFile) {
    std::string s = ReadText(cmakeFile);
    static const std::regex list(R"(set\(VANTOR_MODULES([^)]*)\))");
    std::smatch m;
    std::vector<std::string> modules;
    if (!std::regex_search(s, m, list)) return modules;
    std::istringstream words(m[1].str());
    for (std::string word; words >> word;) modules.push_back(word);
    return modules;
}

// The game folder a path below game/ belongs to ("model" for game/model/settings/X.h).
std::string LayerOf(const std::string& gameRelative) { return gameRelative.substr(0, gameRelative.find('/')); }

struct Checker {
    fs::path root;
    std::vector<std::string> modules;
    Layers layers;
    std::map<std::string, std::vector<std::string>> includes;  // file -> project files it includes
    std::vector<std::string> problems;

    // The index of the module a project path belongs to (the longest matching folder), or -1.
    int ModuleOf(const std::string& path) const {
        int best = -1;
        for (size_t i = 0; i < modules.size(); ++i) {
            const std::string& m = modules[i];
            bool inside = path.size() > m.size() && path.compare(0, m.size(), m) == 0 && path[m.size()] == '/';
            if (inside && (best < 0 || m.size() > modules[best].size())) best = static_cast<int>(i);
        }
        return best;
    }

    void CheckLayerOrder() {
        for (size_t i = 0; i < layers.order.size(); ++i)
            for (const std::string& used : layers.uses[layers.order[i]]) {
                auto at = std::find(layers.order.begin(), layers.order.end(), used);
                if (at == layers.order.end() || at - layers.order.begin() >= static_cast<long>(i))
                    problems.push_back("game/CMakeLists.txt: layer " + layers.order[i] + " uses " + used +
                                       ", which is not a layer declared before it");
            }
    }

    void Scan() {
        std::set<std::string> tops;
        for (const std::string& m : modules) tops.insert(m.substr(0, m.find('/')));
        for (const std::string& top : tops) {
            if (!fs::is_directory(root / top)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
                std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
                ScanFile(fs::relative(entry.path(), root).generic_string());
            }
        }
    }

    void ScanFile(const std::string& file) {
        int from = ModuleOf(file);
        if (from < 0) return;  // a folder outside the modules (a stray build tree): not ours
        const bool inGame = modules[from] == "game";
        std::string layer = inGame ? LayerOf(file.substr(5)) : "";
        if (inGame && !layers.uses.count(layer)) {
            problems.push_back(file + ": folder \"" + layer + "\" is not a layer in game/CMakeLists.txt");
            return;
        }
        static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
        std::ifstream in(root / file);
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string target = m[1];
            int to = ModuleOf(target);
            if (to < 0) continue;  // a file beside it or a library's header
            std::string where = file + ":" + std::to_string(lineNo) + ": ";
            if (to > from)
                problems.push_back(where + modules[from] + " may not include " + target + " (" + modules[to] +
                                   " comes after it in VANTOR_MODULES)");
            if (inGame && modules[to] == "game") {
                std::string targetLayer = LayerOf(target.substr(5));
                if (targetLayer != layer && !layers.uses[layer].count(targetLayer))
                    problems.push_back(where + layer + " may not include " + target);
            }
            includes[file].push_back(target);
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
        std::vector<std::string> files;
        for (const auto& [file, _] : includes) files.push_back(file);
        for (const std::string& file : files)
            if (state[file] == 0) visit(file);
    }
};

}  // namespace

int main(int argc, char** argv) {
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    Checker c{root, ReadModules(root / "CMakeLists.txt"), ReadLayers(root / "game" / "CMakeLists.txt"), {}, {}};
    if (c.modules.empty()) {
        std::cerr << (root / "CMakeLists.txt").string() << ": no set(VANTOR_MODULES ...) list\n";
        return 2;
    }
    if (c.layers.order.empty()) {
        std::cerr << (root / "game" / "CMakeLists.txt").string() << ": no vantor_game_layer lines\n";
        return 2;
    }
    c.CheckLayerOrder();
    c.Scan();
    c.FindCycles();
    for (const std::string& p : c.problems) std::cout << p << "\n";
    if (!c.problems.empty()) return 1;
    std::cout << "layercheck: " << c.includes.size() << " files in " << c.modules.size() << " modules and "
              << c.layers.order.size() << " game layers, every include points down, no include cycle\n";
    return 0;
}
