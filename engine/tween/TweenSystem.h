#pragma once

#include "engine/scene/FrameSystem.h"
#include "engine/tween/DriverSlot.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class World;

// Runs the tweens and sequences. After the routines of every frame it advances each live tween by
// the frame's game time, in the order the tweens were made; a tween made during a frame takes its
// first step in the next one. A tween whose target is gone or being destroyed dies quietly: no
// value written, no callback. Tween records are pooled, so running tweens allocate nothing.
// The system is its World's service: the tween:: functions find it through their target's world.
class TweenSystem final : public FrameSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of `world`, or null when it has none.
    static TweenSystem* of(const World& world);
    // The system of the world a scene object or component belongs to; null for other targets.
    static TweenSystem* of(const Object& target);

    // A tween of `target` through `driver` over `duration` seconds; empty (and logged) when the
    // duration is negative or the target is being destroyed.
    Tween start(Object& target, std::unique_ptr<TweenDriver> driver, float duration);
    // The same with the driver built in its record's slot: no allocation once the pool is warm.
    template <class Driver, class... Args>
    Tween startInPlace(Object& target, float duration, Args&&... args) {
        Tween tween = prepare(target, duration);
        if (tween) drivers_[tween.index_].emplace<Driver>(std::forward<Args>(args)...);
        return tween;
    }
    // An empty sequence; with a target it dies with that target and killTweensOf finds it.
    Sequence startSequence(Object* target = nullptr);
    // Kills every tween and sequence of `target`, also inside sequences, without completing them:
    // values stay where they are and no callback runs. Returns how many were killed.
    int killTweensOf(const Object& target);
    // Live tweens and sequences at the top level (parts of sequences are not counted).
    std::size_t runningCount() const;
    // Records made so far, live or pooled.
    std::size_t recordCount() const { return records_.size(); }

    void afterRoutines() override;
    void objectDestroyed(SceneObject& object) override;

private:
    friend class Tween;

    // The running record at `index` if its generation matches, else null.
    TweenRecord* find(std::uint32_t index, std::uint32_t generation);
    Tween allocate(Object* target);
    // A running record for a tween of `target` over `duration`, or an empty handle (logged).
    Tween prepare(Object& target, float duration);
    void advance(std::uint32_t index, double time);
    void advanceTween(std::uint32_t index, Object& target, double local);
    void advanceSequence(std::uint32_t index, double local);
    void complete(std::uint32_t index);
    void kill(std::uint32_t index, bool complete);
    // Marks a record and its parts done without touching anything.
    void stop(std::uint32_t index);
    // Returns done top-level records and their parts to the pool.
    void sweep();
    void release(std::uint32_t index);
    Object* liveTarget(const TweenRecord& record) const;
    std::string describeTarget(const TweenRecord& record) const;
    // Runs a driver call or a callback; a failure is logged and reported as false.
    template <class Call>
    bool guarded(const TweenRecord& record, const char* what, Call&& call);

    World& world_;
    // Tween handles keep a weak reference to it, so they read empty once the system is gone.
    std::shared_ptr<TweenSystem* const> self_;
    std::deque<TweenRecord> records_;  // a deque, so records stay put while callbacks add more
    std::deque<DriverSlot> drivers_;   // one per record, by index; a slot keeps its place
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;  // top-level records in the order they were made
};

}  // namespace engine
