#pragma once

#include <cstdint>

namespace engine {

// The game clock. Inside a physics step now() reads that step's time.
struct Clock {
    double time = 0;      // scaled game seconds since start
    double stepTime = 0;  // time of the latest physics step
    double unscaledTime = 0;
    float deltaTime = 0;  // game seconds of this frame
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    std::uint64_t stepCount = 0;
    bool inStep = false;
};

// Read access from anywhere to the clock of the World whose frame runs (between frames, the World
// that ran or was made last). Code that holds its World reads World::clock() instead.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxStepsPerFrame = 5;

    static float now();
    static double nowPrecise();
    static float deltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float unscaledTime();
    static std::uint64_t frameCount();
    static std::uint64_t stepCount();
    static float timeScale();
    static void setTimeScale(float scale);

    // The clock the static accessors read; set by the World at its making and every frame.
    static void bind(Clock* clock);
    static Clock& clock();
};

}  // namespace engine
