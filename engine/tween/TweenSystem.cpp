/*
 * Keeps tweens and sequences in a pool of records and advances them once per frame. afterRoutines
 * walks the running list and hands each top-level record its elapsed time; advance checks target
 * and delay, then either writes a tween's value or passes the time on to a sequence's parts, which
 * come back through advance. Finished and killed records are only marked Done on the way, because
 * callers up the stack still hold references to them. The sweep after the walk returns them to the
 * pool, parts together with their sequence.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {

namespace {

// Frame times are sums of float steps; a tween whose time is up within this margin is at its end,
// as the routines' waits count it.
constexpr double kTolerance = 1e-6;
// Passed as a time, this puts a record past its delay and its last loop at once. An endless tween
// has it as its total too, and infinity >= infinity holds, so killing one with `complete` still
// lands on its end value.
constexpr double kEnd = std::numeric_limits<double>::infinity();

// The dynamic casts are done once, when a record is allocated; the stored kind lets liveTarget use
// static casts on each step and tells a target that vanished from one that was never given.
TargetKind kindOf(Object* target) {
    if (!target) return TargetKind::None;
    if (dynamic_cast<SceneObject*>(target)) return TargetKind::SceneObject;
    if (dynamic_cast<Component*>(target)) return TargetKind::Component;
    return TargetKind::Other;
}

}  // namespace

// A std::exception from a driver or callback ends here as a log line, so the other tweens still
// get their step. Callers stop the tween when its driver fails, but ignore the result for
// callbacks.
template <class Call>
bool TweenSystem::guarded(const TweenRecord& record, const char* what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& failure) {
        log::error("tween {} of '{}' failed: {}", what, describeTarget(record), failure.what());
        return false;
    }
}

TweenSystem::TweenSystem(World& world) : world_(world), self_(std::make_shared<TweenSystem* const>(this)) {
    if (of(world)) log::error("the world has a tween system already; the new one takes over");
    world_.addSystem(*this);
    world_.provide(this);
}

TweenSystem::~TweenSystem() {
    world_.removeSystem(*this);
    // A newer system may have taken over as the world's service; only withdraw the entry if it is
    // still this one.
    if (of(world_) == this) world_.provide<TweenSystem>(nullptr);
}

TweenSystem* TweenSystem::of(const World& world) { return world.service<TweenSystem>(); }

TweenSystem* TweenSystem::of(const Object& target) {
    if (const auto* object = dynamic_cast<const SceneObject*>(&target)) return of(object->world());
    if (const auto* component = dynamic_cast<const Component*>(&target)) return of(component->world());
    return nullptr;
}

Tween TweenSystem::start(Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
    // With a bad duration as well, this check is passed over so that prepare logs the only error.
    if (driver == nullptr && duration >= 0 && std::isfinite(duration)) {
        log::error("a tween needs a driver");
        return {};
    }
    Tween tween = prepare(target, duration);
    if (tween) drivers_[tween.index_].adopt(std::move(driver));
    return tween;
}

Tween TweenSystem::prepare(Object& target, float duration) {
    if (!(duration >= 0) || !std::isfinite(duration)) {
        log::error("a tween needs a duration of 0 or more seconds, got {}", duration);
        return {};
    }
    Tween tween = allocate(&target);
    TweenRecord& record = records_[tween.index_];
    if (!liveTarget(record)) {
        log::error("cannot tween '{}': it is being destroyed", describeTarget(record));
        // The record is already in the running list, so marking it Done is enough for the next
        // sweep to return it to the pool.
        record.state = TweenState::Done;
        return {};
    }
    record.duration = duration;
    return tween;
}

Sequence TweenSystem::startSequence(Object* target) {
    Tween tween = allocate(target);
    TweenRecord& record = records_[tween.index_];
    record.sequence = true;
    // A sequence may have no target, and liveTarget returns null for that case too, so the pointer
    // is tested first.
    if (target && !liveTarget(record)) {
        log::error("cannot start a sequence on '{}': it is being destroyed", describeTarget(record));
        record.state = TweenState::Done;
        return {};
    }
    return Sequence(tween);
}

Tween TweenSystem::allocate(Object* target) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        drivers_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    TweenRecord& record = records_[index];
    record.state = TweenState::Running;
    record.startTime = world_.clock().time;
    record.bornFrame = world_.clock().frameCount;
    record.target.assign(target);
    record.targetKind = kindOf(target);
    running_.push_back(index);
    return Tween(self_, index, record.generation);
}

TweenRecord* TweenSystem::find(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    TweenRecord& record = records_[index];
    // The generation changes only on release, so a Done record still matches its handles until the
    // sweep; the state test makes them read empty right away.
    return record.generation == generation && record.state == TweenState::Running ? &record : nullptr;
}

int TweenSystem::killTweensOf(const Object& target) {
    int killed = 0;
    // Scans the whole pool because parts of sequences leave the running list at the first sweep.
    // Stopping a single part does not stop its sequence: the timeline keeps its length and passes
    // over the part.
    for (std::uint32_t index = 0; index < records_.size(); ++index) {
        const TweenRecord& record = records_[index];
        if (record.state != TweenState::Running || record.target.object() != &target) continue;
        stop(index);
        ++killed;
    }
    return killed;
}

std::size_t TweenSystem::runningCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [&](std::uint32_t index) {
        const TweenRecord& record = records_[index];
        return record.state == TweenState::Running && !record.nested;
    }));
}

void TweenSystem::afterRoutines() {
    const double now = world_.clock().time;
    const std::uint64_t frame = world_.clock().frameCount;
    // Callbacks may add tweens while this runs; those are born in this frame and wait for the next.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        const std::uint32_t index = running_[i];
        const TweenRecord& record = records_[index];
        if (record.state != TweenState::Running || record.nested || record.bornFrame == frame) continue;
        // Time is measured from the start rather than summed per step: a tween made at 10 and
        // first advanced at 10.25 gets 0.25, the full frame in between.
        advance(index, now - record.startTime);
    }
    sweep();
}

void TweenSystem::objectDestroyed(SceneObject& object) {
    // The object's components are gone already, so their tweens read an empty target here too.
    for (std::uint32_t index = 0; index < records_.size(); ++index) {
        const TweenRecord& record = records_[index];
        if (record.state != TweenState::Running || record.targetKind == TargetKind::None) continue;
        const Object* target = record.target.object();
        if (!target || target == &object) stop(index);
    }
}

// `time` counts from the record's own start: the frame it was made in for a top-level record, its
// place on the timeline for a part. The record's delay is still included.
void TweenSystem::advance(std::uint32_t index, double time) {
    TweenRecord& record = records_[index];
    record.ticked = true;
    Object* target = liveTarget(record);
    if (record.targetKind != TargetKind::None && !target) {
        stop(index);
        return;
    }
    if (time + kTolerance < record.delay) return;
    // The tolerance can let a time just short of the delay through, which would give a slightly
    // negative local time without the clamp.
    const double local = std::max(0.0, time - record.delay);
    if (record.sequence) {
        advanceSequence(index, local);
    } else {
        advanceTween(index, *target, local);
    }
}

void TweenSystem::advanceTween(std::uint32_t index, Object& target, double local) {
    TweenRecord& record = records_[index];
    // The start value is read once, in the first step after the delay, and must be there before
    // apply uses it.
    if (!record.begun) {
        record.begun = true;
        if (!guarded(record, "start", [&] { drivers_[index]->begin(target); })) {
            stop(index);
            return;
        }
    }
    const bool yoyo = record.loopType == LoopType::Yoyo;
    const double total = record.loops < 0 ? kEnd : record.duration * record.loops;
    const bool finished = local + kTolerance >= total;
    float progress;
    // The last step bypasses the ease, so the exact start or end value is written whatever the
    // curve gives there.
    if (finished) {
        // An even number of yoyo loops ends where it began.
        progress = yoyo && record.loops > 0 && record.loops % 2 == 0 ? 0.f : 1.f;
    } else {
        // For a yoyo tween of 0.5 seconds at local time 0.625, loop is 1 and within is 0.25; the
        // odd loop turns that into 0.75. Mirroring before the ease makes the way back retrace the
        // same curve.
        const double loop = std::floor(local / record.duration);
        double within = (local - loop * record.duration) / record.duration;
        if (yoyo && std::fmod(loop, 2.0) == 1.0) within = 1 - within;
        progress = applyEase(record.ease, static_cast<float>(within));
    }
    if (!guarded(record, "update", [&] { drivers_[index]->apply(target, progress); })) {
        stop(index);
        return;
    }
    if (finished) complete(index);
}

void TweenSystem::advanceSequence(std::uint32_t index, double local) {
    TweenRecord& sequence = records_[index];
    sequence.begun = true;
    // A sequence without parts has a duration of 0 and so completes in its first step after the
    // delay.
    const bool finished = local + kTolerance >= sequence.duration;
    // Parts run in the order they were added; a callback may kill the sequence on the way.
    for (std::size_t i = 0; i < sequence.parts.size() && sequence.state == TweenState::Running; ++i) {
        SequencePart& part = sequence.parts[i];
        // Skips instead of leaving the loop, since insert can put a later-added part at an earlier
        // time.
        if (!finished && local + kTolerance < part.start) continue;
        if (part.record == SequencePart::kCallback) {
            if (part.fired) continue;
            // Set before the call, so a callback that throws is not run again in the next frame.
            part.fired = true;
            guarded(sequence, "sequence callback", part.callback);
        } else if (records_[part.record].state == TweenState::Running) {
            // At the sequence's end every part is taken to its own end, whatever rounding says.
            advance(part.record, finished ? kEnd : local - part.start);
        }
    }
    if (finished && sequence.state == TweenState::Running) complete(index);
}

void TweenSystem::complete(std::uint32_t index) {
    TweenRecord& record = records_[index];
    // Marked Done before the callback runs: inside it the tween's own handle already reads empty,
    // so killing through it does nothing and the callback cannot fire twice.
    record.state = TweenState::Done;
    if (record.onComplete) guarded(record, "completion callback", record.onComplete);
}

void TweenSystem::kill(std::uint32_t index, bool complete) {
    // Jumps over any delay, reads the start value if that has not happened yet, writes the end
    // value and runs the callbacks. For a sequence this takes in parts that were not reached yet.
    // The record is then Done, and the stop below returns at once.
    if (complete) advance(index, kEnd);
    stop(index);
}

void TweenSystem::stop(std::uint32_t index) {
    TweenRecord& record = records_[index];
    if (record.state != TweenState::Running) return;
    record.state = TweenState::Done;
    // Goes down through nested sequences as well. Parts stay in the list, because a sequence being
    // advanced further up the stack may still be walking it.
    for (const SequencePart& part : record.parts) {
        if (part.record != SequencePart::kCallback) stop(part.record);
    }
}

void TweenSystem::sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        const std::uint32_t index = running_[i];
        const TweenRecord& record = records_[index];
        // Parts belong to their sequence from now on; a freed part went with its sequence.
        if (record.state == TweenState::Free || record.nested) continue;
        if (record.state == TweenState::Done) {
            release(index);
            continue;
        }
        // Compacts the list in place and keeps its order, which is the order tweens are advanced
        // in.
        running_[kept++] = index;
    }
    running_.resize(kept);
}

void TweenSystem::release(std::uint32_t index) {
    TweenRecord& record = records_[index];
    for (const SequencePart& part : record.parts) {
        if (part.record != SequencePart::kCallback) release(part.record);
    }
    // Keep the parts' storage for the next sequence that takes this record.
    std::vector<SequencePart> parts = std::move(record.parts);
    parts.clear();
    drivers_[index].reset();
    // Read before the record is reset; the new number keeps old handles from matching the next
    // tween that gets this index.
    const std::uint32_t generation = record.generation + 1;
    record = TweenRecord{};
    record.generation = generation;
    record.parts = std::move(parts);
    free_.push_back(index);
}

Object* TweenSystem::liveTarget(const TweenRecord& record) const {
    Object* target = record.target.object();
    if (!target) return nullptr;
    // A scene object or component can still be reachable while it is being destroyed; it counts as
    // gone from that moment, so no value is written to it.
    switch (record.targetKind) {
        case TargetKind::SceneObject: return static_cast<SceneObject*>(target)->isDestroying() ? nullptr : target;
        case TargetKind::Component: return static_cast<Component*>(target)->isDestroying() ? nullptr : target;
        case TargetKind::None:
        case TargetKind::Other: break;
    }
    return target;
}

std::string TweenSystem::describeTarget(const TweenRecord& record) const {
    Object* target = record.target.object();
    if (!target) return record.targetKind == TargetKind::None ? "(no target)" : "(destroyed target)";
    switch (record.targetKind) {
        case TargetKind::SceneObject: return static_cast<SceneObject*>(target)->path();
        case TargetKind::Component: return static_cast<Component*>(target)->sceneObject().path();
        case TargetKind::None:
        case TargetKind::Other: break;
    }
    return "object #" + std::to_string(target->instanceId());
}

}  // namespace engine
