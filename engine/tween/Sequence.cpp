/*
 * Builds a sequence's timeline by writing into its pooled TweenRecord. Each adding call first gets
 * that record from openRecord, then works with two cursors kept in it: duration, where the next
 * append goes, and lastPartStart, where the next join goes. A refused call logs its reason and
 * leaves the timeline as it was, so a chain of calls carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenRecord* Sequence::openRecord(const char* operation) const {
    TweenRecord* self = tween_.record();
    if (!self) {
        log::error("sequence {}: the sequence handle is empty (it completed or was killed)", operation);
    } else if (self->ticked) {
        // The first advance sets this flag even if the sequence's own delay is still running, so a
        // delay does not keep the timeline open.
        log::error("sequence {}: the sequence already runs; add its parts in the frame it is made", operation);
        self = nullptr;
    } else if (self->nested) {
        log::error("sequence {}: the sequence is inside another one; complete it before adding it", operation);
        self = nullptr;
    }
    return self;
}

Sequence& Sequence::place(const Tween& part, double start, const char* operation) {
    TweenRecord* self = openRecord(operation);
    if (!self) return *this;
    TweenRecord* child = part.record();
    if (!child) {
        log::error("sequence {}: the tween to add is empty (it completed or was killed)", operation);
    } else if (child == self) {
        log::error("sequence {}: a sequence cannot contain itself", operation);
    } else if (child->nested) {
        log::error("sequence {}: the tween already belongs to a sequence", operation);
    } else if (child->ticked) {
        log::error("sequence {}: the tween already runs on its own", operation);
    } else if (child->loops < 0) {
        log::error("sequence {}: a tween that loops for ever would never let the sequence end", operation);
    } else {
        // From here the sequence alone advances the part: afterRoutines skips nested records and
        // the next sweep drops them from the running list.
        child->nested = true;
        self->parts.push_back({start, part.index_, {}, false});
        self->lastPartStart = start;
        // Only a part that ends later lengthens the timeline: with a duration of 2, a part of
        // total time 1.25 placed at 0.5 ends at 1.75 and leaves it at 2.
        self->duration = std::max(self->duration, start + child->totalTime());
    }
    return *this;
}

Sequence& Sequence::append(const Tween& part) {
    const TweenRecord* self = tween_.record();
    return place(part, self ? self->duration : 0, "append");
}

Sequence& Sequence::join(const Tween& part) {
    const TweenRecord* self = tween_.record();
    return place(part, self ? self->lastPartStart : 0, "join");
}

Sequence& Sequence::insert(float time, const Tween& part) {
    if (!(time >= 0) || !std::isfinite(time)) {
        log::error("sequence insert: the time must be 0 or more seconds, got {}", time);
        return *this;
    }
    return place(part, time, "insert");
}

Sequence& Sequence::appendInterval(float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        log::error("sequence appendInterval: the pause must be 0 or more seconds, got {}", seconds);
        return *this;
    }
    if (TweenRecord* self = openRecord("appendInterval")) {
        // The pause counts as the last part: from a duration of 1, a pause of 0.5 makes a
        // following join start at 1 and a following append at 1.5.
        self->lastPartStart = self->duration;
        self->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (TweenRecord* self = openRecord("appendCallback")) {
        // A callback takes no time, so a tween appended next shares its start; parts run in the
        // order added, so the callback goes first.
        self->parts.push_back({self->duration, SequencePart::kCallback, std::move(callback), false});
        self->lastPartStart = self->duration;
    }
    return *this;
}

Sequence& Sequence::delay(float seconds) {
    tween_.delay(seconds);
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> callback) {
    tween_.onComplete(std::move(callback));
    return *this;
}

float Sequence::duration() const {
    const TweenRecord* self = tween_.record();
    return self ? static_cast<float>(self->duration) : 0;
}

}  // namespace engine
