#pragma once
#include <csignal>

namespace runner {

// SIGTERM and SIGINT end a headless run the way closing the window ends a windowed one: the
// loop sees Requested() after its frame, the app pauses (the profile is saved), the files are
// finished and the process exits 0. Installed for the life of the object; the handlers before
// it come back afterwards; a second signal of the same kind ends the process at once (a save
// that hangs can still be interrupted). The flag is per process, as signals are.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool Requested() { return requested != 0; }

private:
    static void OnStop(int);
    static inline volatile std::sig_atomic_t requested = 0;
    struct sigaction previousTerm {}, previousInt {};
};

}  // namespace runner
