#pragma once
#include <string>

#include "game/model/settings/EnemySettings.h"

namespace levelcheck {

// What a guard's behaviour graph does when the level starts.
struct Routine {
    bool patrols = true;  // its first state walks: it may face any way within seconds
    float sweep = 0;      // how far a standing guard looks round, degrees each side
};

// The graph a guard runs: its spawn point's routine, else the one its visual template's
// Animator names ("Animations/Guard" for the shipped guards).
std::string GraphOf(const std::string& spawnRoutine, const Vantor::EnemySettings& settings);
Routine RoutineOf(const std::string& graphPath);

}  // namespace levelcheck
