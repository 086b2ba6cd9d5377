/*
 * Runs animation state machines for components and steps the enabled ones through one shared
 * system. An Animator makes its machine when it wakes with a graph path set, or later through
 * SetGraph; until then its setters do nothing and its getters return defaults. Enabling and
 * disabling add it to and take it from the Animators list, which the world drives at its animator
 * stage.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Entries are not removed, so a graph is read once per path and shared; later changes to its file
// have no effect during the run.
std::map<std::string, std::shared_ptr<const AnimatorGraph>>& graphCache() {
    static std::map<std::string, std::shared_ptr<const AnimatorGraph>> cache;
    return cache;
}
// CurrentState returns a reference, so the answer without a machine must be a string that outlives
// the call.
const std::string kNoState;
}  // namespace

std::shared_ptr<const AnimatorGraph> Animator::LoadGraph(const std::string& resourcePath) {
    auto& cache = graphCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    // A path's first load needs a current asset database; cached paths do not.
    AssetDatabase* db = AssetDatabase::Current();
    auto graph = std::make_shared<const AnimatorGraph>(AnimatorGraph::LoadFile(db->FileFor(resourcePath)));
    cache[resourcePath] = graph;
    return graph;
}

void Animator::Awake() { EnsureMachine(); }

void Animator::EnsureMachine() {
    if (machine || graphPath.empty()) return;
    machine = std::make_unique<AnimatorStateMachine>(LoadGraph(graphPath), factory);
}

void Animator::OnEnable() { Animators::Get().Add(this); }

void Animator::OnDisable() {
    // When the world is already gone there is no system left to leave, and the system's
    // constructor needs a current world.
    if (World::HasCurrent()) Animators::Get().Remove(this);
}

void Animator::SetTrigger(const std::string& name) {
    if (machine) machine->SetTrigger(name);
}
void Animator::ResetTrigger(const std::string& name) {
    if (machine) machine->ResetTrigger(name);
}
void Animator::SetBool(const std::string& name, bool value) {
    if (machine) machine->SetBool(name, value);
}
bool Animator::GetBool(const std::string& name) const { return machine && machine->GetBool(name); }
void Animator::SetSpeed(float value) {
    if (machine) machine->SetSpeed(value);
}
float Animator::Speed() const { return machine ? machine->Speed() : 1.0f; }

void Animator::SetGraph(const std::string& resourcePath) {
    graphPath = resourcePath;
    if (machine)
        machine->SetGraph(LoadGraph(resourcePath));
    else
        EnsureMachine();
}

const std::string& Animator::CurrentState() const { return machine ? machine->CurrentState() : kNoState; }
float Animator::NormalizedTime() const { return machine ? machine->NormalizedTime() : 0.0f; }

void Animator::Step(float dt) {
    if (machine) machine->Update(dt);
}

Animators::Animators() { World::Current().AddSystem(Stage::Animators, this); }

Animators::~Animators() {
    if (World::HasCurrent()) World::Current().RemoveSystem(this);
}

void Animators::Add(Animator* a) {
    // A second entry would step the same animator twice a frame.
    if (std::find(animators.begin(), animators.end(), a) == animators.end()) animators.push_back(a);
}

void Animators::Remove(Animator* a) {
    auto it = std::find(animators.begin(), animators.end(), a);
    // Erasing here would shift later entries during a Step and make its loop skip one.
    if (it != animators.end()) *it = nullptr;
}

void Animators::Step(float dt) {
    // Hooks may add or remove animators; removed slots are nulled and swept afterwards.
    for (size_t i = 0; i < animators.size(); ++i) {
        // Read by index because an added animator may reallocate the list; one added during the
        // loop is still stepped in this pass.
        Animator* a = animators[i];
        if (!a) continue;
        Ref<Animator> alive(a);
        a->Step(dt);
    }
    std::erase(animators, nullptr);
}

}  // namespace engine
