#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

// Copies of one template made and destroyed all the time (a guard's bullets and muzzle
// flashes). The template is read once into a prototype; a destroyed copy comes back here
// instead of being freed, and the next one is that copy made fresh again: the node's fields
// and every component's settings from the prototype (by the component class's assignment),
// its life started over (Awake, OnEnable and Start run again, in the order of a new copy's).
// Its life tokens are new from the moment it is destroyed, so a Ref or a listener of that
// life reads it as gone, as it would a freed one. A component
// added during a copy's life (a flash's particle system) is kept, switched off, for whoever
// added it to switch on and reset again. Only component classes allowed with AllowCopies
// are copied; a template with any other is built from its file each time, as Instantiate does.
class NodePool : public NodeRecycler {
public:
    explicit NodePool(std::string templatePath);
    ~NodePool() override;

    // Like engine::Instantiate: at a world pose, under a parent or at the top of the active
    // scene, awake.
    Node* Instantiate(Vec3 position, float yaw, Node* parent = nullptr);
    // Copies waiting to be used (destroyed ones, or made ahead by Prepare).
    size_t Kept() const { return kept.size(); }
    // Asks for `count` more copies to be kept ready, and makes those missing now rather than
    // during play (a guard's gun asks for the shots it may have in the air when it is set up).
    // Each new one is handed to `ready`, when given, to be set as a copy that has lived already
    // would be (the parts it adds in its life, switched off).
    using Ready = void (*)(Node& copy);
    void Prepare(size_t count, Ready ready = nullptr);
    // Takes back such an ask (the gun is gone): copies kept beyond what is still asked for are
    // freed, so a long run through many levels keeps only what the level in play needs.
    void Release(size_t count);

    // Lets a pool copy components of class T: made with T's default constructor, then assigned
    // from the prototype's.
    template <class T>
    static void AllowCopies() {
        copiers()[typeid(T)] = {[] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                                [](Component& to, const Component& from) {
                                    static_cast<T&>(to) = static_cast<const T&>(from);
                                }};
    }

    void Recycle(std::unique_ptr<Node> node) override;

private:
    struct Copier {
        std::unique_ptr<Component> (*make)();
        void (*assign)(Component& to, const Component& from);
    };
    static std::unordered_map<std::type_index, Copier>& copiers();
    static bool Copyable(const Node& prototype);
    static bool SameShape(const Node& copy, const Node& prototype);
    static std::unique_ptr<Node> NewCopy(const Node& prototype);
    static void CopyNodeFields(Node& to, const Node& from);
    static void MakeFresh(Node& copy, const Node& prototype);
    static void EndLife(Node& copy);
    std::unique_ptr<Node> Take();
    std::unique_ptr<Node> MadeCopy();

    std::string templatePath;
    std::unique_ptr<Node> prototype;  // never in a scene: no hook of it ever runs
    bool copyable = false;
    std::vector<std::unique_ptr<Node>> kept;
    size_t wanted = 0;  // copies asked to be kept ready
};

// A world's pools, one per template (World::Get<NodePools>()).
class NodePools {
public:
    // The template's pool, made (the template read) on first use.
    NodePool& For(const std::string& templatePath);
    NodePool* Find(const std::string& templatePath) const;

private:
    std::map<std::string, std::unique_ptr<NodePool>, std::less<>> pools;
};

// Instantiate through the current world's pool of that template.
Node* InstantiatePooled(const std::string& templatePath, Vec3 position, float yaw, Node* parent = nullptr);

}  // namespace engine
