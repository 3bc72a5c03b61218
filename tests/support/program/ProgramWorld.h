#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/AllocationCounter.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

// Time and heap allocations inside the physics steps alone.
struct StepMeter {
    // Where the allocations are read; the global operator new's count unless a test adds more.
    std::size_t (*allocations)() = allocation_counter::count;
    std::chrono::steady_clock::time_point startedAt;
    std::size_t allocationsAtStart = 0;
    double seconds = 0;
    std::size_t allocationsInSteps = 0;
    std::uint64_t steps = 0;

    void restart() {
        seconds = 0;
        allocationsInSteps = 0;
        steps = 0;
    }
};

// One end of the bracket round the physics system: the start runs just before it, the stop just after.
class StepBracket final : public engine::FrameSystem {
public:
    StepBracket(StepMeter& meter, bool stop) : _meter(meter), _stop(stop) {}
    void physicsStep(float) override;

private:
    StepMeter& _meter;
    bool _stop;
};

// The program's headless set-up on the content folder with every game type: input frames on a 540 × 960
// screen, physics bracketed by a step meter, tweens, and the content's scenes loadable by name.
class ProgramWorld {
public:
    ProgramWorld();
    ~ProgramWorld();
    ProgramWorld(const ProgramWorld&) = delete;
    ProgramWorld& operator=(const ProgramWorld&) = delete;

    static constexpr engine::Vec2 kScreen{540, 960};

    engine::PreferenceStore store;
    engine::World world;
    engine::input::InputSystem input;
    engine::input::InputFrameSystem inputFrames{input};
    StepMeter meter;
    StepBracket stepStart{meter, false};
    std::unique_ptr<engine::PhysicsSystem> physics;
    StepBracket stepStop{meter, true};
    std::unique_ptr<engine::TweenSystem> tweens;
    engine::TypeRegistry types;
    std::unique_ptr<engine::ContentLibrary> content;
};
