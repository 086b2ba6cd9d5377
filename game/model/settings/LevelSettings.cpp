/*
 * Looks up a level by index and always returns a usable reference, even for an index outside the
 * list.
 */
#include "game/model/settings/LevelSettings.h"

#include <string>

#include "engine/core/Log.h"

namespace Vantor {

const LevelDefinition& LevelSettings::GetLevelDefinition(int levelIndex) const {
    if (HasLevel(levelIndex)) return Levels[levelIndex];
    // Static because a reference to it is returned; a plain local would be destroyed on return.
    // Its guard pointer is null, so callers must test that before use.
    static const LevelDefinition none{};
    engine::Log::Error("LevelSettings - no level " + std::to_string(levelIndex) + " in a list of " +
                       std::to_string(GetLevelsCount()));
    return none;
}

}  // namespace Vantor
