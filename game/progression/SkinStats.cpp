/*
 * Applies the worn skin's percentage to one base value, then scales hit points by the level
 * coefficient the caller passes in. The two lookups read the settings and the profile and cope
 * with either being absent.
 */
#include "game/progression/SkinStats.h"

#include "game/model/Player.h"
#include "game/model/settings/GameSettings.h"

namespace Vantor {

SkinStats SkinStats::For(const SkinDefinition& skin, const VantorSettings& base, float levelCoefficient) {
    float health = base.TotalHP;
    float speed = base.DefaultSpeed;
    // With a base speed of 4 and a Value of 25, speed becomes 4 + 4 * 25 / 100 = 5, and health
    // stays at its base.
    if (skin.Type == SkinType::Speed)
        speed = speed + speed * skin.Value / 100.0f;
    else if (skin.Type == SkinType::Health)
        health = health + health * skin.Value / 100.0f;
    return {health * levelCoefficient, speed};
}

float SkinStats::CurrentLevelCoefficient() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !Player::Instance) return 1.0f;
    int level = Player::Instance->Level;
    if (!settings->Levels.HasLevel(level)) return 1.0f;
    return settings->Levels.GetLevelDifficultyCoeficient(level);
}

const SkinDefinition* SkinStats::ActiveSkin() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) return nullptr;
    // A profile from an older catalogue may name a skin that is gone: wear the starting one.
    if (Player::Instance)
        if (const SkinDefinition* def = settings->Skins[Player::Instance->ActiveSkin]) return def;
    return settings->Skins[kStartingSkinId];
}

}  // namespace Vantor
