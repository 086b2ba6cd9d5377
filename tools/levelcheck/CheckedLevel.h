#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"
#include "game/model/settings/EnemySettings.h"

namespace levelcheck {

// A guard as the level run places it, with what its routine does at the start.
struct CheckedGuard {
    std::string name;     // "Enemies/Spawn_1", as the map names it
    std::string runName;  // "Enemy_0": the name the game gives it (its place in Enemies)
    engine::Vec3 placed;  // on the mesh when the run could put it there
    float yaw = 0;
    bool onMesh = false;
    const Vantor::EnemySettings* settings = nullptr;
    bool patrols = true;  // walks off at once (and so may turn any way); else stands at its post
    float sweep = 0;      // a standing guard's look-around, degrees each side of its facing
};

struct CheckedSpot {
    std::string name;
    engine::Vec3 placed;
    bool onMesh = false;
};

// What one level holds and gets, for the checks, the ok line and the preview.
struct CheckedLevel {
    int index = 0;
    engine::Vec3 start;
    engine::NavBuildInput input;  // floor and wall boxes
    std::vector<CheckedGuard> guards;
    std::vector<CheckedSpot> hostages;
    bool getsHostages = false;  // by the hostage rule
    bool getsKey = false;       // by the key rule
};

}  // namespace levelcheck
