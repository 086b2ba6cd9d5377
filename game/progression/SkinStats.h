#pragma once
#include "game/model/settings/SkinSettings.h"
#include "game/model/settings/VantorSettings.h"

namespace Vantor {

// What a skin makes of the Vantor: full hit points on the current level and walking speed.
struct SkinStats {
    float health = 0.0f;
    float speed = 0.0f;

    // The bonus is a percentage of the base value; only hit points scale with the level.
    static SkinStats For(const SkinDefinition& skin, const VantorSettings& base, float levelCoefficient);
    // The difficulty coefficient of the profile's level, 1 outside the level list.
    static float CurrentLevelCoefficient();
    // The skin named by the profile, else the starting skin; null without a catalogue.
    static const SkinDefinition* ActiveSkin();
};

}  // namespace Vantor
