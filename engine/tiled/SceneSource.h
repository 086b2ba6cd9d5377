#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/Node.h"

namespace engine {

class Scene;

// A scene by resource path: a Tiled map "<path>.tmj" or a scene file "<path>.json" (see
// NodeBuilder). Having both is refused, so a scene has one source.
namespace scene_source {

constexpr const char* kMapExtension = ".tmj";

bool Exists(const std::string& resourcePath);
// The file the scene is read from, for messages; the scene file's when there is neither.
std::string FileOf(const std::string& resourcePath);
// Builds the roots detached; throws AssetError. Nothing is built when any part is bad.
std::vector<std::unique_ptr<Node>> BuildRoots(const std::string& resourcePath);
void Build(const std::string& resourcePath, Scene& scene);
// For the level checker: a map is read past every refused part, each noted in `problems`, and
// what could be built is added to the scene. A scene file, or a map that cannot be read at all,
// is one problem and an empty scene.
void BuildNotingAll(const std::string& resourcePath, Scene& scene, std::vector<AssetError>& problems);

}  // namespace scene_source

}  // namespace engine
