#pragma once
#include <coroutine>
#include <memory>

namespace engine {

class Component;

// Book-keeping of one running routine, shared between the scheduler and whoever waits for it.
struct RoutineState {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    bool done = false;
    bool running = false;
    double wakeTime = -1.0;
    long wakeFrame = -1;
    std::shared_ptr<RoutineState> waitingFor;
};
using RoutineHandle = std::shared_ptr<RoutineState>;

// The return type of a timed routine: a C++20 coroutine that the frame resumes.
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5); } }
// Start it with Component::StartRoutine. Coroutine lambdas must not capture: pass values as
// parameters instead, the frame outlives the lambda object.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    std::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> handle;
};

using RoutinePromiseHandle = std::coroutine_handle<Routine::promise_type>;

// co_await WaitSeconds(s): resumes on the first later frame at which s seconds of game time passed.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitFrames(n) resumes n frames later; NextFrame() is WaitFrames(1).
struct WaitFrames {
    long frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(RoutinePromiseHandle h) const;
    void await_resume() const noexcept {}
};
inline WaitFrames NextFrame() { return WaitFrames{1}; }

// co_await Wait(handle): resumes once the other routine has ended (or was stopped).
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return !other || other->done; }
    void await_suspend(RoutinePromiseHandle h) const;
    void await_resume() const noexcept {}
};
inline WaitRoutine Wait(RoutineHandle other) { return WaitRoutine{std::move(other)}; }

}  // namespace engine
