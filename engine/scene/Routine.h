#pragma once

#include "engine/scene/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// When a suspended routine wants to run again.
struct RoutineWake {
    enum class Kind : std::uint8_t { Frame, Seconds, EndOfFrame, Step };
    Kind kind = Kind::Frame;
    double time = 0;            // Seconds: game time to resume at
    std::uint64_t counter = 0;  // frame or step count at the moment of suspension
};

// A delayed routine: a C++20 coroutine that co_awaits waitSeconds(), nextFrame(), endOfFrame() or
// nextStep(). Components start it with startRoutine(); until then it has not run.
class Routine {
public:
    struct promise_type {
        RoutineWake wake;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        // Frames come from blocks kept for reuse: a rack that breaks starts routines every time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Stops a running routine through World::stopRoutine or Component::stopRoutine.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
};

// Awaitables. Each records its wake condition in the promise; the World resumes the routine.
struct RoutineAwait {
    RoutineWake wake;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed, and never in the frame it was called from.
RoutineAwait waitSeconds(float seconds);
// Resumes in the next frame, after the frame updates.
RoutineAwait nextFrame();
// Resumes at the end of this frame, after drawing.
RoutineAwait endOfFrame();
// Resumes after the next physics step.
RoutineAwait nextStep();

}  // namespace engine
