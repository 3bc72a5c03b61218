/*
 * Looks up the pooled record behind a handle afresh on every call and writes options straight into
 * it, where the system reads them at its next step. A handle that is stale, default-made or left
 * over from a destroyed system finds no record, and the call then changes nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace engine {

TweenRecord* Tween::record() const {
    const std::shared_ptr<TweenSystem* const> system = system_.lock();
    return system ? (*system)->find(index_, generation_) : nullptr;
}

TweenRecord* Tween::recordFor(const char* option) const {
    TweenRecord* found = record();
    if (!found) log::error("tween option '{}' on an empty tween handle (the tween completed or was killed)", option);
    return found;
}

Tween& Tween::ease(Ease ease) {
    TweenRecord* found = recordFor("ease");
    if (!found) return *this;
    if (found->sequence) {
        log::error("tween option 'ease' on a sequence: sequences run in plain time, ease their parts instead");
        return *this;
    }
    found->ease = ease;
    return *this;
}

Tween& Tween::delay(float seconds) {
    TweenRecord* found = recordFor("delay");
    if (!found) return *this;
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        log::error("tween option 'delay' needs 0 or more seconds, got {}", seconds);
    } else if (found->nested) {
        // The sequence took totalTime into its own duration when the part was added and would not
        // notice a later change.
        log::error("tween option 'delay' on a tween inside a sequence: its place is fixed when it is added");
    } else {
        found->delay = seconds;
    }
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    TweenRecord* found = recordFor("loops");
    if (!found) return *this;
    if (count == 0 || count < -1) {
        log::error("tween option 'loops' needs a count of 1 or more, or -1 for ever, got {}", count);
    } else if (found->sequence) {
        log::error("tween option 'loops' on a sequence: only single tweens loop");
    } else if (found->nested) {
        log::error("tween option 'loops' on a tween inside a sequence: its length is fixed when it is added");
    } else if (found->duration <= 0 && count != 1) {
        // An endless tween of no duration would make advanceTween divide by zero when it works out
        // the current loop; a single pass finishes before that division.
        log::error("tween option 'loops' on a tween of no duration");
    } else {
        found->loops = count;
        found->loopType = type;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (TweenRecord* found = recordFor("onComplete")) found->onComplete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    // The system's kill takes a bare index, so the generation has to be checked first; a stale
    // handle would otherwise stop whichever tween reuses the record.
    if (!record()) return;
    (*system_.lock())->kill(index_, complete);
}

}  // namespace engine
