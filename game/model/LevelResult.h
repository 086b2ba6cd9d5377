#pragma once

namespace Vantor {

// The outcome of one level attempt, counted while it runs.
struct LevelResult {
    int Level = 0;
    int TotalEnemies = 0;
    int KilledEnemies = 0;
    int TotalHostages = 0;
    int SavedHostages = 0;
    int KilledHostages = 0;
    int CollectedKeys = 0;
    int TotalKeys = 0;
    bool WasVantorHit = false;
    bool Spotted = false;
};

}  // namespace Vantor
