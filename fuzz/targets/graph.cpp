// Behaviour graph files: states, parameters and transitions of an animator.
#include "engine/anim/AnimatorGraph.h"
#include "engine/assets/AssetError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    try {
        engine::AnimatorGraph::Parse(fuzz::Text(data, size), "fuzz.json");
    } catch (const engine::AssetError&) {
    }
    return 0;
}
