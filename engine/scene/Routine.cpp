/*
 * Takes coroutine frames from one shared block pool and builds the awaits that say when a routine
 * resumes; suspending copies that wake condition into the routine's promise.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/BlockPool.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// Never destroyed: a routine still held by an object of static lifetime may end after main.
BlockPool& framePool() {
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

}  // namespace

// The pool serves one thread only, so routines must be created and destroyed on the same thread.
void* Routine::promise_type::operator new(std::size_t size) { return framePool().allocate(size); }

void Routine::promise_type::operator delete(void* frame) { framePool().release(frame); }

void RoutineAwait::await_suspend(Routine::Handle handle) const noexcept { handle.promise().wake = wake; }

RoutineAwait waitSeconds(float seconds) {
    const Clock& clock = Time::clock();
    // The wake time is absolute: 2 seconds asked for when nowPrecise() gives 10 is stored as 12.
    return {{RoutineWake::Kind::Seconds, Time::nowPrecise() + seconds, clock.frameCount}};
}

RoutineAwait nextFrame() { return {{RoutineWake::Kind::Frame, 0, Time::clock().frameCount}}; }

RoutineAwait endOfFrame() { return {{RoutineWake::Kind::EndOfFrame, 0, Time::clock().frameCount}}; }

RoutineAwait nextStep() { return {{RoutineWake::Kind::Step, 0, Time::clock().stepCount}}; }

}  // namespace engine
