#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <functional>

namespace engine {

class Sequence;
class TweenSystem;

// A handle to a tween or a sequence of the running TweenSystem. It reads empty once the tween has
// completed or was killed, so callers may keep it and kill through it at any time. Options return
// the handle, for chaining: `tween::move(object, to, 0.5f).ease(Ease::OutBack).onComplete(...)`.
// Setting an option through an empty handle is a logged error and changes nothing.
class Tween {
public:
    Tween() = default;

    bool isActive() const { return record() != nullptr; }
    explicit operator bool() const { return isActive(); }

    Tween& ease(Ease ease);
    Tween& delay(float seconds);
    // `count` loops, or -1 for ever (such a tween never completes and cannot go into a sequence).
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // Called once, in the frame the tween reaches its end (after its last value is written).
    Tween& onComplete(std::function<void()> callback);
    // Stops the tween and its parts where they are; with `complete` it first jumps to the end,
    // writing the end values and calling the completion callbacks. An empty handle is left alone.
    void kill(bool complete = false);

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class Sequence;
    friend class TweenSystem;

    Tween(std::uint64_t systemSerial, std::uint32_t index, std::uint32_t generation)
        : systemSerial_(systemSerial), index_(index), generation_(generation) {}
    TweenRecord* record() const;
    // The record for an option, or null after logging that the handle is empty.
    TweenRecord* recordFor(const char* option) const;

    std::uint64_t systemSerial_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
