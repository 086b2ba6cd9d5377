#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "runner/Options.h"
#include "runner/Replay.h"

namespace runner {

// --record: the recorder and its hook on the pointer queue, for the length of a run.
class Recording {
public:
    Recording(const Options& options, uint64_t seed, float dt);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Once the world exists: every pointer event queued from now on is noted.
    void Hook();
    ReplayRecorder* operator->() const { return recorder.get(); }
    explicit operator bool() const { return recorder != nullptr; }
    // False (with a message) when the file could not be completed.
    bool End(double clock);

private:
    std::filesystem::path file;
    std::unique_ptr<ReplayRecorder> recorder;
    bool hooked = false;
};

}  // namespace runner
