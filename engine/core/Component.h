#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Collider;
class World;

// Behaviour attached to a node. The frame calls the hooks (see World::Step for the order):
//   Awake       once, when the component first exists on a node that is active in a scene
//   OnEnable    after Awake and whenever it (or its node) becomes active again
//   Start       once, before its first Update
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable   when it or its node stops being active; OnDestroy when it goes
//   OnTriggerEnter        a new overlap of a collider on this node with another, one a trigger
//   OnApplicationPause    the app was sent to the background (true) or came back (false)
class Component : public Object {
public:
    ~Component() override;

    Node& node() const { return *owner; }
    World& world() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    // The frame leaves a component out of these once it has found that its class does not
    // override them (the default tells it so).
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Timed routines, stopped when this component's node is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Delayed calls by name, dropped when this component is destroyed.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    // Copies none of the component's life (its node, its hooks so far, its routines); see Object.
    Component& operator=(const Component&) { return *this; }

private:
    friend class Node;
    friend class World;
    friend class NodePool;
    // As if just made: no hook has run, no routine is left.
    void BeginNewLife(bool enable);
    Node* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // whether OnEnable ran without a matching OnDisable
    bool destroyed = false;
    uint64_t wakeOrder = 0;  // the world's count of wakes when this one woke: the frame's order
    // Where this one stands in the world's live list and its two phase lists (kNotListed when it
    // is in none), so leaving them costs no walk over every other component.
    static constexpr size_t kNotListed = static_cast<size_t>(-1);
    size_t listSlots[3] = {kNotListed, kNotListed, kNotListed};
    std::vector<RoutineHandle> routines;
};

}  // namespace engine
