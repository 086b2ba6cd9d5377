#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

// A loaded scene: a name and its top-level nodes.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene();

    const std::string& Name() const { return name; }
    // Adds a top node; its components wake (Awake, OnEnable) if the node is active.
    Node* AddRoot(std::unique_ptr<Node> node);
    Node* CreateRoot(const std::string& nodeName);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }
    Node* FindRoot(const std::string& nodeName) const;
    // FindDeep over all roots, each root itself compared first.
    Node* FindDeep(const std::string& nodeName) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& r : roots)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots) r->GetComponentsInChildren(out, includeInactive);
        return out;
    }

private:
    friend class Node;
    friend class World;
    std::unique_ptr<Node> TakeRoot(Node* node);
    std::string name;
    std::vector<std::unique_ptr<Node>> roots;
};

}  // namespace engine
