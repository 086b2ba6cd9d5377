/*
 * Loads a behaviour graph in nested stages: LoadFile reads the text, Parse turns it into JSON, and
 * FromJson has AnimatorGraphReader build the graph. The source name travels along so that errors
 * can say which data failed.
 */
#include "engine/anim/AnimatorGraph.h"

#include <stdexcept>

#include "engine/anim/AnimatorGraphReader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/BoundedRead.h"

namespace engine {

AnimatorGraph AnimatorGraph::LoadFile(const std::string& path) {
    const BoundedRead read = ReadFileBounded(path, AssetDatabase::kMaxFileBytes, "a data file");
    // Matched by exact wording; if ReadFileBounded phrased it differently, the general check below
    // would report its text instead.
    if (read.problem == "file not found") throw AssetError(path, "/", "cannot open the file");
    if (!read.Ok()) throw AssetError(path, "/", read.problem);
    return Parse(read.text, path);
}

AnimatorGraph AnimatorGraph::Parse(const std::string& jsonText, const std::string& source) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(source, "/", "not valid JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        // Reached by valid syntax with a number such as 1e999. parse_error derives from this
        // exception type, so its handler has to come first.
        throw AssetError(source, "/", "not valid JSON (a number too large for a double)");
    }
    return FromJson(root, source);
}

AnimatorGraph AnimatorGraph::FromJson(const nlohmann::json& root, const std::string& source) {
    return AnimatorGraphReader(source).Read(root);
}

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
