#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Named collision/render layers, as bit indices 0..31.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int Wall = 8;
    static constexpr int Character = 9;
    static constexpr int Bullet = 10;
    static constexpr int Trigger = 11;
    static constexpr int UI = 5;

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static constexpr uint32_t Mask(int layer) { return 1u << layer; }
    static constexpr uint32_t Everything = 0xffffffffu;
};

}  // namespace engine
