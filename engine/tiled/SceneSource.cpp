/*
 * Picks the one source a scene path stands for and turns it into root nodes. BuildRootsOf refuses
 * a path with no source or with two, then hands a map to the tiled builders or a scene file to
 * NodeBuilder. Its problems pointer selects the map reader: null for the strict one, a list for
 * the one that notes and goes on. Build and BuildNotingAll both finish the roots before adding any
 * to the scene.
 */
#include "engine/tiled/SceneSource.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/tiled/TiledMap.h"

namespace engine::scene_source {

namespace {

// An AssetDatabase must be current before any function here is called.
AssetDatabase& Database() { return *AssetDatabase::Current(); }

bool HasMap(const std::string& resourcePath) { return Database().Exists(resourcePath, kMapExtension); }

}  // namespace

bool Exists(const std::string& resourcePath) { return HasMap(resourcePath) || Database().Exists(resourcePath); }

std::string FileOf(const std::string& resourcePath) {
    return Database().FileFor(resourcePath, HasMap(resourcePath) ? kMapExtension : ".json").string();
}

namespace {

// Null `problems`: the first problem throws.
std::vector<std::unique_ptr<Node>> BuildRootsOf(const std::string& resourcePath, std::vector<AssetError>* problems) {
    AssetDatabase& db = Database();
    std::vector<std::unique_ptr<Node>> roots;
    if (!Exists(resourcePath))
        throw AssetError(db.FileFor(resourcePath, kMapExtension).string(), "",
                         "file not found, nor a scene file " + db.FileFor(resourcePath).filename().string());
    if (HasMap(resourcePath)) {
        const std::string file = db.FileFor(resourcePath, kMapExtension).string();
        if (db.Exists(resourcePath))
            throw AssetError(file, "", "a scene file " + db.FileFor(resourcePath).filename().string() +
                                           " stands beside the map; keep one of them");
        const nlohmann::json& map = db.Load(resourcePath, kMapExtension);
        // The map's root takes the last part of the path: "Levels/One" gives "One", unless a map
        // property renames it.
        const std::string name = std::filesystem::path(resourcePath).filename().string();
        roots.push_back(problems ? tiled::BuildMapNotingAll(map, file, name, *problems)
                                 : tiled::BuildMap(map, file, name));
        return roots;
    }
    return NodeBuilder::BuildSceneRoots(resourcePath);
}

}  // namespace

std::vector<std::unique_ptr<Node>> BuildRoots(const std::string& resourcePath) {
    return BuildRootsOf(resourcePath, nullptr);
}

void Build(const std::string& resourcePath, Scene& scene) {
    // Everything is built first so that a bad file leaves the scene empty, not half made.
    for (auto& n : BuildRoots(resourcePath)) scene.AddRoot(std::move(n));
}

void BuildNotingAll(const std::string& resourcePath, Scene& scene, std::vector<AssetError>& problems) {
    // Declared outside the try because the roots are added after it: a throw from the build is
    // noted and returns with the scene untouched.
    std::vector<std::unique_ptr<Node>> roots;
    try {
        roots = BuildRootsOf(resourcePath, &problems);
    } catch (const AssetError& e) {
        problems.push_back(e);
        return;
    }
    for (auto& n : roots) scene.AddRoot(std::move(n));
}

}  // namespace engine::scene_source
