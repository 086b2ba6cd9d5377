#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// A node's animation state machine, stepped at the frame's animator stage. The graph is a
// file under assets/Animations; behaviours come from the factory, one set per animator.
class Animator : public Component {
public:
    std::string graphPath;  // resource path, e.g. "Animations/Guard"
    BehaviourFactory factory;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetSpeed(float value);
    float Speed() const;
    // Replaces the graph at run time (the spawn point's own behaviour graph).
    void SetGraph(const std::string& resourcePath);
    const std::string& CurrentState() const;
    float NormalizedTime() const;
    AnimatorStateMachine* Machine() { return machine.get(); }

    void Step(float dt);

    // Graphs are read once per path and shared.
    static std::shared_ptr<const AnimatorGraph> LoadGraph(const std::string& resourcePath);

private:
    void EnsureMachine();
    std::unique_ptr<AnimatorStateMachine> machine;
};

class Animators : public System {
public:
    Animators();
    ~Animators() override;
    static Animators& Get() { return World::Current().Get<Animators>(); }
    void Add(Animator* a);
    void Remove(Animator* a);
    void Step(float dt) override;

private:
    std::vector<Animator*> animators;
};

}  // namespace engine
