#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequencePart.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

enum class TweenState : std::uint8_t {
    Free,     // in the pool
    Running,  // waiting in its delay or changing its target
    Done,     // completed or killed; returned to the pool by the next sweep
};

// How the system tells whether a tween's target is still there.
enum class TargetKind : std::uint8_t { None, SceneObject, Component, Other };

// Restart jumps back to the start value after each loop; Yoyo plays every other loop backwards.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// A pooled tween or sequence as the TweenSystem keeps it. Handles find it by index and generation;
// the generation changes each time the record goes back to the pool.
struct TweenRecord {
    std::uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TargetKind targetKind = TargetKind::None;
    LoopType loopType = LoopType::Restart;
    bool sequence = false;
    bool nested = false;  // a part of a sequence, advanced by it
    bool ticked = false;  // advanced at least once
    bool begun = false;   // delay over, start value read
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 loops forever
    float delay = 0;
    double duration = 0;   // one loop of a tween, the whole timeline of a sequence
    double startTime = 0;  // game time of the frame a top-level tween was made in
    std::uint64_t bornFrame = 0;
    HandleBase target;
    std::vector<SequencePart> parts;
    double lastPartStart = 0;  // where a join places its tween
    std::function<void()> onComplete;

    // Delay plus every loop, or the whole timeline: what the record takes inside a sequence.
    double totalTime() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + (sequence ? duration : duration * loops);
    }
};

}  // namespace engine
