/*
 * Declares a one-pass reader in which Read runs the section readers, and these call the element
 * readers for each array entry. All share the graph under construction, which is where names are
 * looked up. The path arguments carry the JSON pointer of the value in hand, with an empty string
 * for the root.
 */
#pragma once
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorGraph.h"

namespace engine {

// Turns graph JSON into an AnimatorGraph, checking every field on the way. Problems are
// reported with the JSON pointer of the offending value so a designer can find it.
class AnimatorGraphReader {
public:
    using Json = nlohmann::json;

    explicit AnimatorGraphReader(std::string source) : source(std::move(source)) {}
    AnimatorGraph Read(const Json& root);

private:
    // Must always throw: callers go on to dereference or index right after a failed check, relying
    // on it not to return.
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    void CheckKeys(const Json& object, const std::string& path, std::initializer_list<const char*> allowed) const;
    const Json& Require(const Json& object, const std::string& path, const char* key) const;
    const Json& RequireArray(const Json& object, const std::string& path, const char* key) const;
    std::string ReadName(const Json& object, const std::string& path, const char* key) const;
    float ReadNumber(const Json& object, const std::string& path, const char* key, float fallback) const;
    bool ReadFlag(const Json& object, const std::string& path, const char* key, bool fallback) const;

    // Readers that return void add to the graph; those that return a value are const and leave the
    // adding to their caller.
    void ReadParameters(const Json& root);
    AnimatorParameter ReadParameter(const Json& entry, const std::string& path) const;
    void ReadResetOnStateEnter(const Json& root);
    void ReadStates(const Json& root);
    AnimatorState ReadState(const Json& entry, const std::string& path) const;
    BehaviourSpec ReadBehaviour(const Json& entry, const std::string& path) const;
    void ReadDefaultState(const Json& root);
    void ReadTransitions(const Json& root);
    AnimatorTransition ReadTransition(const Json& entry, const std::string& path) const;
    void CheckExitTimesReachable(const AnimatorTransition& t, const std::string& path) const;
    TransitionCondition ReadCondition(const Json& entry, const std::string& path) const;
    int StateIndex(const Json& object, const std::string& path, const char* key) const;
    int ParameterIndex(const std::string& name, ParameterType type, const std::string& path) const;

    std::string source;
    // Grows section by section, so a lookup finds only what was read before it.
    AnimatorGraph graph;
};

}  // namespace engine
