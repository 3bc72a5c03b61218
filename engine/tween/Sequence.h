#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <utility>

namespace engine {

// A handle to a timeline of tweens and callbacks. Parts are added before the sequence first runs:
// `append` places a tween after everything so far, `join` starts it together with the part added
// last, `insert` puts it at a time, `appendInterval` adds a pause and `appendCallback` a call at the
// current end. A tween added to a sequence is run by it (with its own ease, delay and completion
// callback) and must not have run on its own yet. The sequence completes once its last part has;
// killing it kills its parts. A sequence converts to a Tween, so sequences nest.
class Sequence {
public:
    Sequence() = default;

    bool isActive() const { return tween_.isActive(); }
    explicit operator bool() const { return isActive(); }
    operator Tween() const { return tween_; }

    Sequence& append(const Tween& part);
    Sequence& join(const Tween& part);
    Sequence& insert(float time, const Tween& part);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);

    Sequence& delay(float seconds);
    Sequence& onComplete(std::function<void()> callback);
    void kill(bool complete = false) { tween_.kill(complete); }

    // Length of the timeline so far, without the sequence's own delay; 0 for an empty handle.
    float duration() const;

private:
    friend class TweenSystem;

    explicit Sequence(Tween tween) : tween_(std::move(tween)) {}
    // The sequence's record if parts may still be added, else null after logging why not.
    TweenRecord* openRecord(const char* operation) const;
    Sequence& place(const Tween& part, double start, const char* operation);

    Tween tween_;
};

}  // namespace engine
