#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Parsed data files shared by every database in the process, each kept with the exact text it was
// parsed from: a run after the first (a test, the next session in one process) reads each file
// again but parses only what changed. A document is never changed once kept. Like the rest of
// the engine, used from one thread.
class ParsedFiles {
public:
    static ParsedFiles& Shared();

    // The document parsed from this text of this file before, or null.
    std::shared_ptr<const nlohmann::json> Find(const std::string& file, const std::string& text) const;
    // Keeps the document for the file, in place of any older text's.
    void Keep(const std::string& file, const std::string& text, std::shared_ptr<const nlohmann::json> document);

private:
    // Far more files than the game ships; past it everything kept is let go at once.
    static constexpr size_t kMaxFiles = 1024;

    struct Entry {
        std::string text;
        std::shared_ptr<const nlohmann::json> document;
    };
    std::map<std::string, Entry> files;
};

}  // namespace engine
