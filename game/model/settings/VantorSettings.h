#pragma once
#include <string>

namespace Vantor {

// The Vantor's tuning (the `settings` field of its controller, set in its template).
struct VantorSettings {
    float DefaultSpeed = 6.0f;
    float TotalHP = 100.0f;
    float KillRadius = 1.5f;
    std::string ShootSfx;
};

}  // namespace Vantor
