#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Sequence;
class TweenSystem;

// A handle to a tween or a sequence of a TweenSystem. It reads empty once the tween has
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

    friend bool operator==(const Tween& a, const Tween& b) {
        return sameSystem(a, b) && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    friend class Sequence;
    friend class TweenSystem;

    Tween(std::weak_ptr<TweenSystem* const> system, std::uint32_t index, std::uint32_t generation)
        : system_(std::move(system)), index_(index), generation_(generation) {}
    static bool sameSystem(const Tween& a, const Tween& b) {
        return !a.system_.owner_before(b.system_) && !b.system_.owner_before(a.system_);
    }
    TweenRecord* record() const;
    // The record for an option, or null after logging that the handle is empty.
    TweenRecord* recordFor(const char* option) const;

    // Expires with the system, so a handle that outlives it reads empty.
    std::weak_ptr<TweenSystem* const> system_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
