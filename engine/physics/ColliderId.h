#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Handle to a collider of a PhysicsWorld. Ids are never reused, so a stale id
// simply stops resolving instead of aliasing a newer collider.
struct ColliderId {
    uint32_t Value = 0;

    bool IsValid() const { return Value != 0; }
    auto operator<=>(const ColliderId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ColliderId> {
    std::size_t operator()(engine::ColliderId id) const noexcept { return std::hash<uint32_t>{}(id.Value); }
};
