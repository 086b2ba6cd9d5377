#pragma once
#include <memory>
#include <string>
#include <vector>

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

}  // namespace scene_source

}  // namespace engine
