#pragma once
#include <filesystem>

#include "engine/core/Node.h"
#include "tools/levelcheck/CheckedLevel.h"

namespace levelcheck {

// Draws the level from above as the game places it: floor and walls in their colours, every
// guard where the run puts it with its facing and the sector it detects in (cut by walls; a
// standing guard's look-round and a patrolling guard's reach drawn faintly), hostage spots, the
// key's area and the Vantor's start, each labelled. Returns false when the PNG cannot be written.
bool DrawPreview(const CheckedLevel& level, const engine::Node& root, const std::filesystem::path& png);

}  // namespace levelcheck
