/*
 * Implements the scene tree: a node owns its children and components, while parent, scene and
 * owner are plain back pointers. World poses are worked out on demand by walking up the parents.
 * The effective active state is cached instead, so a change of parent or of a node's own flag has
 * to be pushed down the subtree, and for nodes in a scene that push also wakes or sleeps
 * components through the World.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    // Children first, then our own components, so nothing below outlives its parent.
    children.clear();
    components.clear();
}

void Node::AttachTo(Scene* s) {
    scene = s;
    for (auto& c : children) c->AttachTo(s);
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->parent = this;
    children.push_back(std::move(child));
    // The flags are settled before Wake, so code run by it sees the final active state. Nothing is
    // woken or put to sleep by these two steps.
    raw->activeInHierarchy = activeInHierarchy && raw->activeSelf;
    // Children of an inactive parent are inactive too: refresh the whole subtree.
    raw->RefreshActiveSubtreeFlags();
    if (scene) {
        raw->AttachTo(scene);
        World::Current().Wake(*raw);
    }
    return raw;
}

void Node::RefreshActiveSubtreeFlags() {
    for (auto& c : children) {
        c->activeInHierarchy = activeInHierarchy && c->activeSelf;
        c->RefreshActiveSubtreeFlags();
    }
}

Node* Node::AddChildAtWorldPose(std::unique_ptr<Node> child) {
    child->localPosition = InverseTransformPoint(child->localPosition);
    // Under a parent at yaw 90, a world yaw of 120 is stored as 30. The scale is taken over
    // unconverted.
    child->localYaw -= Yaw();
    return AddChild(std::move(child));
}

Node* Node::CreateChild(const std::string& childName) { return AddChild(std::make_unique<Node>(childName)); }

// Ownership passes to the caller, so dropping the result destroys the node and its subtree. Null
// means it had neither a parent nor a scene.
std::unique_ptr<Node> Node::Detach() {
    if (parent) {
        auto& sib = parent->children;
        for (auto it = sib.begin(); it != sib.end(); ++it) {
            if (it->get() == this) {
                auto owned = std::move(*it);
                sib.erase(it);
                parent = nullptr;
                return owned;
            }
        }
        return nullptr;
    }
    if (scene) return scene->TakeRoot(this);
    return nullptr;
}

void Node::SetParent(Node* newParent) {
    // Moving a node below itself or a descendant would close a loop and cut it off from the tree.
    if (newParent == parent || newParent == this || (newParent && newParent->IsDescendantOf(this))) return;
    // The pose must be read while the old parent is still linked, since it is computed through
    // that chain.
    Vec3 worldPos = Position();
    float worldYaw = Yaw();
    Scene* targetScene = newParent ? newParent->scene : scene;
    auto owned = Detach();
    if (!owned) return;
    if (newParent) {
        owned->parent = newParent;
        newParent->children.push_back(std::move(owned));
    } else if (targetScene) {
        targetScene->roots.push_back(std::move(owned));
    }
    if (targetScene) AttachTo(targetScene);
    // Runs after the new parent is set, because the conversion to local values goes through it.
    // The local scale is not adjusted.
    SetPosition(worldPos);
    SetYaw(worldYaw);
    RefreshActive(parent ? parent->activeInHierarchy : true);
}

Node* Node::Find(const std::string& path) const {
    const Node* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        // For "A/B" the first pass takes "A" and moves start to 2, the second takes "B" and stops.
        // Among children of the same name the first wins, and a missing step ends the search with
        // null.
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (auto& c : at->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(at);
}

Node* Node::FindDeep(const std::string& childName) const {
    for (auto& c : children) {
        if (c->name == childName) return c.get();
        if (auto* found = c->FindDeep(childName)) return found;
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node* other) const {
    for (const Node* n = parent; n; n = n->parent)
        if (n == other) return true;
    return false;
}

void Node::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    RefreshActive(parent ? parent->activeInHierarchy : true);
}

void Node::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf;
    // If the effective state stays the same, nothing below can change either, so the subtree is
    // skipped.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    if (scene && !pendingDestroy) {
        World& w = World::Current();
        // A hook may add components and reallocate the vector, so the pointers are copied first.
        // activeInHierarchy is already updated, so AddComponent itself wakes one added during
        // activation.
        auto snapshot = std::vector<Component*>();
        for (auto& c : components) snapshot.push_back(c.get());
        for (auto* c : snapshot) {
            if (now) {
                w.WakeComponent(*c);
            } else {
                w.SleepComponent(*c);
                c->StopAllRoutines();
            }
        }
    }
    // The index and the fresh size allow hooks to add children during the loop.
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive(now);
}

Vec3 Node::Position() const {
    if (!parent) return localPosition;
    return parent->TransformPoint(localPosition);
}

void Node::SetPosition(Vec3 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

// The sum is not wrapped: 200 under a parent at 200 gives 400.
float Node::Yaw() const { return parent ? parent->Yaw() + localYaw : localYaw; }

void Node::SetYaw(float worldYaw) { localYaw = parent ? worldYaw - parent->Yaw() : worldYaw; }

Vec3 Node::LossyScale() const { return parent ? parent->LossyScale().Scaled(localScale) : localScale; }

Vec3 Node::TransformPoint(Vec3 local) const {
    Vec3 scaled = local.Scaled(localScale);
    // Scale, then rotation, then offset: (1, 0, 0) with scale 2, yaw 90 and position (0, 0, 5)
    // becomes (2, 0, 0), then (0, 0, -2), then (0, 0, 3).
    Vec3 p = RotateYaw(scaled, localYaw) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in the opposite order, outermost parent first, so (0, 0, 3) from that
    // example comes back as (1, 0, 0).
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = RotateYaw(p - localPosition, -localYaw);
    // An axis scaled to 0 gives 0 instead of infinity; the original coordinate on it cannot be
    // recovered.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {p.x * inv(localScale.x), p.y * inv(localScale.y), p.z * inv(localScale.z)};
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    // The owner is set by now, as hooks reach their node through it. On an inactive or detached
    // node the wake is left for later.
    if (scene && activeInHierarchy) World::Current().WakeComponent(*raw);
    return raw;
}

bool Node::RemoveComponent(Component* component) {
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == component) {
            // Erasing destroys the component at once, so the caller's pointer is dead after a true
            // result.
            components.erase(it);
            return true;
        }
    }
    return false;
}

void Node::ForEachComponentDeep(const std::function<void(Component&)>& fn) {
    for (size_t i = 0; i < components.size(); ++i) fn(*components[i]);
    for (size_t i = 0; i < children.size(); ++i) children[i]->ForEachComponentDeep(fn);
}

}  // namespace engine
