/*
 * Ties a replay recorder to a live run: the constructor gathers what the run starts from and opens
 * the file, Hook routes queued input to the recorder, and End completes the file. With no record
 * file named there is no recorder, and both calls then do nothing.
 */
#include "runner/Recording.h"

#include <iostream>

#include "engine/core/ScreenSize.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "runner/AssetDigest.h"

namespace runner {

Recording::Recording(const Options& options, uint64_t seed, float dt) : file(options.recordFile) {
    if (options.recordFile.empty()) return;
    Replay header;
    header.seed = seed;
    header.dt = dt;
    header.assets = AssetDigest(options.assetsDir);
    header.prefs = ReadProfileFile(options.dataDir);  // before the game opens (and maybe repairs) it
    header.screen = engine::ScreenSize{}.size;        // every run starts at the design size
    header.ads = VideoOutcomeName(options.ads);
    recorder = std::make_unique<ReplayRecorder>(options.recordFile, header);
}

Recording::~Recording() {
    // The hooks hold a bare pointer to the recorder, which dies with this object, so they have to
    // be cleared first.
    if (hooked && engine::World::HasCurrent()) {
        engine::Input::Get().queued = nullptr;
        engine::Input::Get().keyQueued = nullptr;
    }
}

void Recording::Hook() {
    if (!recorder) return;
    ReplayRecorder* r = recorder.get();
    engine::Input::Get().queued = [r](char kind, engine::Vec2 p) { r->Pointer(kind, p); };
    engine::Input::Get().keyQueued = [r](engine::Key key, bool down) { r->KeyEvent(engine::KeyName(key), down); };
    hooked = true;
}

bool Recording::End(double clock) {
    if (!recorder) return true;
    if (recorder->End(clock)) return true;
    std::cerr << "vantor: cannot finish the replay file " << file << "\n";
    return false;
}

}  // namespace runner
