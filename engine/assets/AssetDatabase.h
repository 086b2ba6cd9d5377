#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/DataReader.h"

namespace engine {

// Settings files by resource path: "Settings/GameSettings" is <root>/Settings/GameSettings.json.
// Each file is parsed once and kept for the life of the database; returned references stay valid.
// Every failure is an AssetError naming the file.
class AssetDatabase {
public:
    // The largest data file any loader takes. Ours are kilobytes; a file past this is damage
    // (or something else entirely), refused before it is read so it cannot take all memory.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // `extension` picks another file kind under the same resource path (".tmj" for maps).
    const nlohmann::json& Load(const std::string& resourcePath, const std::string& extension = ".json");
    // For a file that holds a secret: its parse errors give the place and the kind of error but
    // never quote the file's text. Read it with DataReader::HideValues() too.
    const nlohmann::json& LoadSecret(const std::string& resourcePath);
    // A reader over the loaded document, its field paths starting at rootName.
    DataReader Read(const std::string& resourcePath, const std::string& rootName);
    // Whether anything is at the file's place (Load refuses what is not a regular file).
    bool Exists(const std::string& resourcePath, const std::string& extension = ".json") const;
    // The file a resource path maps to; refuses paths that would leave the root.
    std::filesystem::path FileFor(const std::string& resourcePath, const std::string& extension = ".json") const;
    std::filesystem::path Root() const { return root; }

    // The database lazy loaders use; set by the app or a test fixture, cleared when it goes.
    // Null when none is set.
    static AssetDatabase* Current();
    static void SetCurrent(AssetDatabase* database);

private:
    const nlohmann::json& load(const std::string& resourcePath, const std::string& extension, bool secret);
    std::shared_ptr<const nlohmann::json> parseFile(const std::filesystem::path& file, bool secret) const;

    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> cache;
};

}  // namespace engine
