/*
 * Turns JSON node objects into detached node trees by recursion. Build starts from a template's
 * tree or a bare node, lays the object's own fields over it, then adds the components and children
 * it lists. Template files go through the same Build, so a template can itself start from another.
 * Joining a scene is a separate last step, where BuildScene or PlaceInstance hands over ownership
 * of the finished tree.
 */
#include "engine/assets/NodeBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Writes only the fields that are present, so a node made from a template keeps the template's
// value for whatever its own object leaves out.
void ReadNodeFields(const DataReader& r, Node& n) {
    if (r.Has("name")) n.name = r.String("name");
    if (r.Has("tag")) n.tag = r.String("tag");
    if (r.Has("layer")) {
        std::string layer = r.String("layer");
        int index = Layers::NameToLayer(layer);
        if (index < 0) r.Fail("layer", "unknown layer \"" + layer + "\"");
        n.layer = index;
    }
    if (r.Has("active")) n.SetActive(r.Bool("active"));
    if (r.Has("position")) n.localPosition = r.Vector3("position");
    if (r.Has("rotation")) n.localYaw = r.Float("rotation");
    if (r.Has("scale")) n.localScale = r.Vector3("scale");
}

std::string FileOf(const std::string& resourcePath) { return AssetDatabase::Current()->FileFor(resourcePath).string(); }

}  // namespace

std::unique_ptr<Node> NodeBuilder::Build(const DataReader& r) {
    // The name is required only without a template; with one, the template's name stands until
    // ReadNodeFields finds another.
    std::unique_ptr<Node> node =
        r.Has("template") ? FromTemplate(r.String("template")) : std::make_unique<Node>(r.String("name"));
    ReadNodeFields(r, *node);
    // Components and children come on top of the template's: one from the template and two listed
    // here make three.
    if (r.Has("components"))
        for (const DataReader& c : r.Array("components")) node->AddComponent(ComponentRegistry::Create(c.String("type"), c));
    if (r.Has("children"))
        for (const DataReader& c : r.Array("children")) node->AddChild(Build(c));
    return node;
}

std::unique_ptr<Node> NodeBuilder::FromTemplate(const std::string& resourcePath) {
    const nlohmann::json& j = AssetDatabase::Current()->Load(resourcePath);
    DataReader r(j, FileOf(resourcePath), "");
    return Build(r);
}

std::vector<std::unique_ptr<Node>> NodeBuilder::BuildSceneRoots(const std::string& resourcePath) {
    const nlohmann::json& j = AssetDatabase::Current()->Load(resourcePath);
    DataReader r(j, FileOf(resourcePath), "");
    if (r.String("type") != "Scene") r.Fail("type", "must be \"Scene\"");
    std::vector<std::unique_ptr<Node>> roots;
    for (const DataReader& n : r.Array("roots")) roots.push_back(Build(n));
    return roots;
}

void NodeBuilder::BuildScene(const std::string& resourcePath, Scene& scene) {
    // Build everything first so that a bad file leaves the scene empty, not half made.
    for (auto& n : BuildSceneRoots(resourcePath)) scene.AddRoot(std::move(n));
}

Node* Instantiate(const std::string& templatePath, Vec3 position, float yaw, Node* parent) {
    return PlaceInstance(NodeBuilder::FromTemplate(templatePath), position, yaw, parent);
}

Node* PlaceInstance(std::unique_ptr<Node> node, Vec3 position, float yaw, Node* parent) {
    // Set before the node is added, because adding wakes its components. The pose replaces the
    // template's own position and yaw, while its scale stays.
    node->localPosition = position;
    node->localYaw = yaw;
    if (parent) return parent->AddChildAtWorldPose(std::move(node));
    return World::Current().ActiveScene().AddRoot(std::move(node));
}

}  // namespace engine
