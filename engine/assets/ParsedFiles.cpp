/*
 * Keeps parsed JSON documents by file name and hands one back only while the file's text is
 * exactly what it was parsed from.
 */
#include "engine/assets/ParsedFiles.h"

namespace engine {

ParsedFiles& ParsedFiles::Shared() {
    static ParsedFiles shared;
    return shared;
}

std::shared_ptr<const nlohmann::json> ParsedFiles::Find(const std::string& file, const std::string& text) const {
    auto it = files.find(file);
    if (it == files.end() || it->second.text != text) return nullptr;
    return it->second.document;
}

void ParsedFiles::Keep(const std::string& file, const std::string& text, std::shared_ptr<const nlohmann::json> document) {
    // Replacing an entry adds none, so only a new name can trigger the clearing.
    if (files.size() >= kMaxFiles && !files.count(file)) files.clear();
    files[file] = Entry{text, std::move(document)};
}

}  // namespace engine
