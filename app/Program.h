#pragma once

#include "app/Options.h"
#include "app/RunReport.h"

#include <memory>

namespace engine {
class PhysicsSystem;
class PreferenceStore;
class World;
namespace input {
class InputFrameSystem;
class InputSystem;
}  // namespace input
}  // namespace engine

// One run of the game: sets up the host and the game from the options, runs the loop, and on the
// way out commits the preference store and writes the report.
class Program {
public:
    explicit Program(Options options);
    ~Program();

    // The exit status: 0 for a clean run, 2 for bad data.
    int run();

private:
    bool setUp();
    void runHeadless();
    bool runWindowed();
    bool shouldStop() const;
    RunReport makeReport(double wallSeconds) const;
    void tearDown();

    Options options_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::input::InputSystem> input_;
    std::unique_ptr<engine::input::InputFrameSystem> inputFrames_;
    std::unique_ptr<engine::PhysicsSystem> physics_;
    double slowestFrameSeconds_ = 0;
};
