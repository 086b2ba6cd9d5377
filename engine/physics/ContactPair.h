#pragma once
#include "engine/physics/ColliderId.h"

namespace engine {

// Two colliders that started to overlap during the last Step; at least one is a trigger.
struct ContactPair {
    ColliderId A;
    ColliderId B;

    bool operator==(const ContactPair&) const = default;
};

}  // namespace engine
