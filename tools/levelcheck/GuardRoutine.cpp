/*
 * Works out how a guard behaves at level start by reading its graph's data, without running the
 * graph. GraphOf picks the graph path, and RoutineOf reduces that graph's states to two values.
 * Templates are read through the current AssetDatabase, so one must be set first.
 */
#include "tools/levelcheck/GuardRoutine.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/assets/AssetDatabase.h"

namespace levelcheck {

namespace {

constexpr const char* kFallbackGraph = "Animations/Guard";

// The first Animator graph named anywhere in a template.
std::string FindGraph(const nlohmann::json& node) {
    if (!node.is_object()) return "";
    // A node's own components win over its children, which are searched depth first.
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (const auto& comp : *c)
            if (comp.is_object() && comp.value("type", "") == "Animator" && comp.contains("graph") &&
                comp["graph"].is_string())
                return comp["graph"].get<std::string>();
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const auto& child : *ch)
            if (std::string g = FindGraph(child); !g.empty()) return g;
    return "";
}

}  // namespace

std::string GraphOf(const std::string& spawnRoutine, const Vantor::EnemySettings& settings) {
    if (!spawnRoutine.empty()) return spawnRoutine;
    if (settings.EnemyVisualTemplate.empty()) return kFallbackGraph;
    std::string g = FindGraph(engine::AssetDatabase::Current()->Load(settings.EnemyVisualTemplate));
    return g.empty() ? kFallbackGraph : g;
}

Routine RoutineOf(const std::string& graphPath) {
    auto graph = engine::Animator::LoadGraph(graphPath);
    Routine r;
    const auto& states = graph->States();
    // Routine defaults to patrolling, so this is cleared first: only a patrol behaviour in the
    // default state sets it, and an out-of-range default index leaves the guard standing.
    r.patrols = false;
    if (graph->DefaultState() >= 0 && graph->DefaultState() < static_cast<int>(states.size()))
        for (const auto& b : states[graph->DefaultState()].Behaviours)
            r.patrols = r.patrols || b.Type == "EnemyStatePatroling";
    // Looking behaviours count in every state, not just the default one; the largest magnitude
    // wins, so -30 and 45 give a sweep of 45.
    for (const auto& s : states)
        for (const auto& b : s.Behaviours) {
            if (b.Type != "EnemyStateLooking" || !b.Params.contains("MinMaxAngle")) continue;
            for (const auto& a : b.Params["MinMaxAngle"])
                if (a.is_number()) r.sweep = std::max(r.sweep, std::abs(a.get<float>()));
        }
    return r;
}

}  // namespace levelcheck
