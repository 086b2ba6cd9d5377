/*
 * Turns each wait into a wake condition stored in the RoutineState, which World::RoutineReady
 * tests on later frames.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

void WaitSeconds::await_suspend(RoutinePromiseHandle h) const {
    RoutineState* s = h.promise().state;
    s->wakeTime = Time::time + seconds;
    // The frame condition holds as well, so a wait of 0 seconds still resumes no earlier than the
    // next frame.
    s->wakeFrame = Time::frameCount + 1;
}

void WaitFrames::await_suspend(RoutinePromiseHandle h) const {
    RoutineState* s = h.promise().state;
    // A negative time means no time condition, leaving the frame number to decide.
    s->wakeTime = -1.0;
    s->wakeFrame = Time::frameCount + frames;
}

void WaitRoutine::await_suspend(RoutinePromiseHandle h) const {
    RoutineState* s = h.promise().state;
    s->wakeTime = -1.0;
    s->wakeFrame = -1;
    s->waitingFor = other;
}

}  // namespace engine
