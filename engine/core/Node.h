#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Node;

// Takes destroyed nodes back instead of freeing them (a NodePool); the world hands over the
// top node of what it destroyed, detached, its hooks run.
class NodeRecycler : public Object {
public:
    virtual void Recycle(std::unique_ptr<Node> node) = 0;
};

// A scene object: name, tag, layer, active flag, ordered children, a local transform
// (position, yaw in degrees about the vertical axis, scale) and its components.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    std::string name;
    std::string tag;
    int layer = 0;

    // Hierarchy
    Node* Parent() const { return parent; }
    Scene* GetScene() const { return scene; }
    size_t ChildCount() const { return children.size(); }
    Node* Child(size_t i) const { return children[i].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    Node* AddChild(std::unique_ptr<Node> child);
    // Room for this many children, so that adding them up to there allocates nothing.
    void ReserveChildren(size_t count) { children.reserve(count); }
    Node* CreateChild(const std::string& childName);
    // Adds a detached node whose local pose holds a world pose, converting it first.
    Node* AddChildAtWorldPose(std::unique_ptr<Node> child);
    // Moves this node under another (nullptr: to the top of its scene), keeping its world pose.
    void SetParent(Node* newParent);
    std::unique_ptr<Node> Detach();
    // "A/B/C": a path of direct-child names below this node.
    Node* Find(const std::string& path) const;
    // Depth first: each child compared by name, then searched below, in child order.
    Node* FindDeep(const std::string& childName) const;
    bool IsDescendantOf(const Node* other) const;
    bool IsLive() const { return scene != nullptr; }

    // Activation
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool on);

    // Transform
    Vec3 localPosition{};
    float localYaw = 0.0f;
    Vec3 localScale{1, 1, 1};
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Yaw() const;
    void SetYaw(float worldYaw);
    Vec3 Forward() const { return YawToDirection(Yaw()); }
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // This node's own components of type T, in order, added to `out`.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
        for (auto& ch : children) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    bool RemoveComponent(Component* component);
    // Once destroyed, this node goes back to the recycler instead of being freed.
    void SetRecycler(NodeRecycler* r) { recycler = r; }

private:
    friend class Scene;
    friend class World;
    friend class NodePool;
    void AttachTo(Scene* s);
    void RefreshActive(bool parentActive);
    void RefreshActiveSubtreeFlags();
    void ForEachComponentDeep(const std::function<void(Component&)>& fn);

    Node* parent = nullptr;
    Scene* scene = nullptr;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool pendingDestroy = false;
    Ref<NodeRecycler> recycler;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
