/*
 * Translates between layer names and bit indices by scanning one small table in either direction.
 */
#include "engine/core/Layers.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<const char*, int>, 6> kNames{{
    {"Default", Layers::Default}, {"UI", Layers::UI}, {"Wall", Layers::Wall},
    {"Character", Layers::Character}, {"Bullet", Layers::Bullet}, {"Trigger", Layers::Trigger},
}};
}

int Layers::NameToLayer(const std::string& name) {
    // The comparison is exact, including upper and lower case.
    for (auto& [n, l] : kNames)
        if (name == n) return l;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    for (auto& [n, l] : kNames)
        if (layer == l) return n;
    // An unnamed layer gives its number as text: 12 becomes "12", which NameToLayer does not map
    // back.
    return std::to_string(layer);
}

}  // namespace engine
