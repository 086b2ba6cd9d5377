/*
 * Clears the engine's log whenever a fuzz target calls it.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() { engine::Log::Clear(); }

}  // namespace fuzz
