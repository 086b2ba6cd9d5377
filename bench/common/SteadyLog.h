#pragma once
// The game's log keeps its last lines in a window whose slots keep their text buffers once
// written: a game that has run a while writes its lines without allocating. Benchmarks of a
// steady frame stand for such a game by filling the window once with lines as long as any the
// game writes before they count, and clear it now and then to bound its memory. The window is
// filled past the clearing point by more than any frame writes, so a frame that crosses it
// writes into slots that have been used too.
#include <string>

#include "engine/core/Log.h"

namespace benchsupport {

constexpr size_t kLogClearAt = 50000;

inline void ClearLogWhenLong() {
    if (engine::Log::Entries().size() > kLogClearAt) engine::Log::Clear();
}

inline void FillLogWindowOnce() {
    const std::string line(160, '.');
    engine::Log::Clear();
    for (size_t i = 0; i <= 2 * kLogClearAt; ++i) engine::Log::Info(line);
    engine::Log::Clear();
}

}  // namespace benchsupport
