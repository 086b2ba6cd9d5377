#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class DataReader;

// Builds node trees from data. A node is an object:
//   { "name": "Guard", "tag": "Enemy", "layer": "Character", "active": true,
//     "position": [x, y, z], "rotation": yawDegrees, "scale": [x, y, z],
//     "template": "Templates/Marker",          (optional: start from a template's tree)
//     "components": [ { "type": "BoxCollider", ...fields }, ... ],
//     "children": [ ...nodes ] }
// Only "name" is required. The tree is built detached: its components wake when it is added
// to a scene (Scene::AddRoot, Node::AddChild).
class NodeBuilder {
public:
    static std::unique_ptr<Node> Build(const DataReader& data);
    // A template by resource path ("Templates/Guard"), read once and copied on each call.
    static std::unique_ptr<Node> FromTemplate(const std::string& resourcePath);
    // Builds every root of a scene file ({"type": "Scene", "roots": [...]}) into the scene.
    static void BuildScene(const std::string& resourcePath, class Scene& scene);
    // The roots of a scene file, built detached; nothing is returned when any part is bad.
    static std::vector<std::unique_ptr<Node>> BuildSceneRoots(const std::string& resourcePath);
};

// Makes a copy of a template at a world pose, under a parent or at the top of a scene
// (the active one when none is given), and wakes it.
Node* Instantiate(const std::string& templatePath, Vec3 position, float yaw, Node* parent = nullptr);
// Puts a made node at that pose, under the parent or at the top of the active scene, and wakes it.
Node* PlaceInstance(std::unique_ptr<Node> node, Vec3 position, float yaw, Node* parent);

}  // namespace engine
