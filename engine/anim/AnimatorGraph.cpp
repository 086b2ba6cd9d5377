/*
 * Takes a graph from file to text, text to JSON and JSON to checked graph, each step feeding the
 * next. The first two turn their failures into AssetError at pointer "/"; the field checks belong
 * to AnimatorGraphReader.
 */
#include "engine/anim/AnimatorGraph.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/anim/AnimatorGraphReader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"

namespace engine {

AnimatorGraph AnimatorGraph::LoadFile(const std::string& path) {
    // Tested before the read, so a file over the limit is never pulled into memory. An empty
    // string means no problem.
    if (std::string tooLarge = AssetDatabase::SizeProblem(path); !tooLarge.empty()) throw AssetError(path, "/", tooLarge);
    std::ifstream in(path);
    if (!in) throw AssetError(path, "/", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

AnimatorGraph AnimatorGraph::Parse(const std::string& jsonText, const std::string& source) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(source, "/", "not valid JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        // parse_error derives from this type, so its handler has to stay first to keep the byte
        // position.
        throw AssetError(source, "/", "not valid JSON (a number too large for a double)");
    }
    return FromJson(root, source);
}

AnimatorGraph AnimatorGraph::FromJson(const nlohmann::json& root, const std::string& source) {
    return AnimatorGraphReader(source).Read(root);
}

// Exact, case-sensitive linear scan. The reader also calls it on a half-filled graph to spot
// duplicates.
int AnimatorGraph::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorGraph::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
