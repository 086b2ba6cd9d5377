/*
 * Keeps one prototype tree per template and hands out copies of it, reusing destroyed ones. Take
 * first tries a kept copy, which must still match the prototype's shape before MakeFresh resets
 * it, then falls back to a new copy or to building from the file. Copies made here name the pool
 * as their recycler, and Recycle ends their life and puts them back in the kept list. Prepare and
 * Release move the number of copies to hold ready, and NodePools finds the pool for a template
 * path.
 */
#include "engine/assets/NodePool.h"

#include <algorithm>
#include <utility>

#include "engine/assets/NodeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

std::unordered_map<std::type_index, NodePool::Copier>& NodePool::copiers() {
    static std::unordered_map<std::type_index, Copier> c;
    return c;
}

// Whether the template can be copied is settled once, here, so its component classes must be
// allowed before the pool is made.
NodePool::NodePool(std::string path) : templatePath(std::move(path)) {
    prototype = NodeBuilder::FromTemplate(templatePath);
    copyable = Copyable(*prototype);
}

NodePool::~NodePool() = default;

// Looks at the exact class of each component through the whole tree: a class derived from an
// allowed one must be allowed itself.
bool NodePool::Copyable(const Node& n) {
    for (const auto& c : n.components)
        if (!copiers().count(typeid(*c))) return false;
    for (const auto& child : n.children)
        if (!Copyable(*child)) return false;
    return true;
}

void NodePool::CopyNodeFields(Node& to, const Node& from) {
    to.name = from.name;
    to.tag = from.tag;
    to.layer = from.layer;
    to.localPosition = from.localPosition;
    to.localYaw = from.localYaw;
    to.localScale = from.localScale;
    to.activeSelf = from.activeSelf;
    to.activeInHierarchy = from.activeInHierarchy;
}

// Needs a prototype that passed Copyable, since at() throws for a class without a copier.
std::unique_ptr<Node> NodePool::NewCopy(const Node& p) {
    auto n = std::make_unique<Node>(p.name);
    CopyNodeFields(*n, p);
    n->components.reserve(p.components.size());
    for (const auto& pc : p.components) {
        const Copier& copier = copiers().at(typeid(*pc));
        std::unique_ptr<Component> c = copier.make();
        copier.assign(*c, *pc);
        c->enabled = pc->enabled;
        n->AddComponent(std::move(c));
    }
    for (const auto& child : p.children) n->AddChild(NewCopy(*child));
    return n;
}

// The same classes in the same order as the prototype's, and no fewer children: what a copy
// keeps when nothing removed a part of it during its life.
bool NodePool::SameShape(const Node& n, const Node& p) {
    // Extra parts at the end are accepted: a copy with three components fits a prototype of two if
    // the first two match in class. MakeFresh then deals with the third.
    if (n.components.size() < p.components.size() || n.children.size() < p.children.size()) return false;
    for (size_t i = 0; i < p.components.size(); ++i)
        if (typeid(*n.components[i]) != typeid(*p.components[i])) return false;
    for (size_t i = 0; i < p.children.size(); ++i)
        if (!SameShape(*n.children[i], *p.children[i])) return false;
    return true;
}

// Call only after SameShape has accepted the pair, as parts are matched by index alone.
void NodePool::MakeFresh(Node& n, const Node& p) {
    CopyNodeFields(n, p);
    n.pendingDestroy = false;
    for (size_t i = 0; i < n.components.size(); ++i) {
        Component& c = *n.components[i];
        if (i < p.components.size()) {
            const Component& pc = *p.components[i];
            copiers().at(typeid(c)).assign(c, pc);
            c.BeginNewLife(pc.enabled);
        } else {
            c.BeginNewLife(false);
        }
    }
    // Frees children gained during the last life. SameShape made sure there are at least as many
    // as the prototype has, so this never grows the list with null entries.
    n.children.resize(p.children.size());
    for (size_t i = 0; i < p.children.size(); ++i) MakeFresh(*n.children[i], *p.children[i]);
}

// The copy kept last is used first. A template that cannot be copied is built from its file, and
// that node does not get this pool as its recycler.
std::unique_ptr<Node> NodePool::Take() {
    while (!kept.empty()) {
        std::unique_ptr<Node> n = std::move(kept.back());
        kept.pop_back();
        if (!SameShape(*n, *prototype)) continue;  // freed here; a new copy instead
        MakeFresh(*n, *prototype);
        return n;
    }
    if (!copyable) return NodeBuilder::FromTemplate(templatePath);
    return MadeCopy();
}

std::unique_ptr<Node> NodePool::MadeCopy() {
    std::unique_ptr<Node> n = NewCopy(*prototype);
    // Set on the root alone; the children come back as part of its tree.
    n->SetRecycler(this);
    return n;
}

void NodePool::Prepare(size_t count, Ready ready) {
    if (!copyable) return;
    // Asks add up: after asks for 10 and 5, wanted is 15, and with 9 copies kept, 6 are made.
    // Copies in use are not counted.
    wanted += count;
    kept.reserve(wanted);
    while (kept.size() < wanted) {
        kept.push_back(MadeCopy());
        if (ready) ready(*kept.back());
    }
}

void NodePool::Release(size_t count) {
    // The min stops the unsigned count from wrapping below zero: releasing 20 of 15 leaves 0.
    wanted -= std::min(wanted, count);
    if (kept.size() > wanted) kept.resize(wanted);
}

// Destroyed: every Ref and listener of the life it had reads it as gone from now on.
void NodePool::EndLife(Node& n) {
    n.RenewLifeToken();
    for (auto& c : n.components) c->RenewLifeToken();
    for (auto& child : n.children) EndLife(*child);
}

// Only the parent link and life tokens change here; the fields keep their old values until Take
// makes the copy fresh.
void NodePool::Recycle(std::unique_ptr<Node> node) {
    node->parent = nullptr;
    EndLife(*node);
    kept.push_back(std::move(node));
}

Node* NodePool::Instantiate(Vec3 position, float yaw, Node* parent) {
    return PlaceInstance(Take(), position, yaw, parent);
}

NodePool* NodePools::Find(const std::string& templatePath) const {
    auto it = pools.find(templatePath);
    return it == pools.end() ? nullptr : it->second.get();
}

NodePool& NodePools::For(const std::string& templatePath) {
    auto it = pools.find(templatePath);
    // The pool is built before it is inserted, so a template that fails to load leaves no entry.
    // Pools are held by pointer in a map, so the reference returned stays good as others are
    // added.
    if (it == pools.end()) it = pools.emplace(templatePath, std::make_unique<NodePool>(templatePath)).first;
    return *it->second;
}

Node* InstantiatePooled(const std::string& templatePath, Vec3 position, float yaw, Node* parent) {
    return World::Current().Get<NodePools>().For(templatePath).Instantiate(position, yaw, parent);
}

}  // namespace engine
