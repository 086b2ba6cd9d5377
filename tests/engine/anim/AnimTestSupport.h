#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/StateBehaviour.h"

namespace engine::test {

inline std::shared_ptr<const AnimatorGraph> MakeGraph(const std::string& json) {
    return std::make_shared<const AnimatorGraph>(AnimatorGraph::Parse(json, "test.json"));
}

// Writes "enter A 0", "update A 0.25", "exit A 0.5" lines to a shared log and runs an
// optional action in each hook, so tests can act from inside the machine.
class Recorder : public StateBehaviour {
public:
    using Action = std::function<void(AnimatorStateMachine&, const StateInfo&)>;

    explicit Recorder(std::vector<std::string>* log) : log(log) {}

    void Configure(const nlohmann::json& p) override { params = p; }
    void OnStateEnter(AnimatorStateMachine& m, const StateInfo& info) override { Hook("enter", onEnter, m, info); }
    void OnStateUpdate(AnimatorStateMachine& m, const StateInfo& info) override {
        ++updates;
        Hook("update", onUpdate, m, info);
    }
    void OnStateExit(AnimatorStateMachine& m, const StateInfo& info) override { Hook("exit", onExit, m, info); }

    Action onEnter, onUpdate, onExit;
    int updates = 0;
    nlohmann::json params;

private:
    void Hook(const char* what, const Action& action, AnimatorStateMachine& m, const StateInfo& info) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %s %g", what, info.Name.c_str(), info.NormalizedTime);
        log->push_back(line);
        if (action) action(m, info);
    }
    std::vector<std::string>* log;
};

}  // namespace engine::test
