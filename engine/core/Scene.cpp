/*
 * Owns a scene's top-level nodes and finds nodes by name, in the order the roots were added.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

Scene::~Scene() = default;

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    Node* raw = node.get();
    raw->parent = nullptr;
    // A root has no parent to inherit from. The flags must be settled before Wake, which skips
    // inactive nodes.
    raw->activeInHierarchy = raw->activeSelf;
    raw->RefreshActiveSubtreeFlags();
    roots.push_back(std::move(node));
    raw->AttachTo(this);
    World::Current().Wake(*raw);
    return raw;
}

Node* Scene::CreateRoot(const std::string& nodeName) { return AddRoot(std::make_unique<Node>(nodeName)); }

Node* Scene::FindRoot(const std::string& nodeName) const {
    for (auto& r : roots)
        if (r->name == nodeName) return r.get();
    return nullptr;
}

Node* Scene::FindDeep(const std::string& nodeName) const {
    for (auto& r : roots) {
        if (r->name == nodeName) return r.get();
        if (auto* n = r->FindDeep(nodeName)) return n;
    }
    return nullptr;
}

std::unique_ptr<Node> Scene::TakeRoot(Node* node) {
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == node) {
            // Moved out before the erase, which would otherwise destroy the node with its slot.
            auto owned = std::move(*it);
            roots.erase(it);
            return owned;
        }
    }
    // Null tells the caller that the node is not a root here.
    return nullptr;
}

}  // namespace engine
