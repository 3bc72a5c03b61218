/*
 * Answers the static time queries from the bound Clock, or from a fallback clock when none is
 * bound.
 */
#include "engine/scene/Time.h"

namespace engine {

namespace {
Clock fallback;
Clock* bound = &fallback;
}  // namespace

void Time::bind(Clock* clock) { bound = clock ? clock : &fallback; }
Clock& Time::clock() { return *bound; }

float Time::now() { return static_cast<float>(nowPrecise()); }
// Inside a physics step this is the step's time, and deltaTime() gives the fixed length to match.
double Time::nowPrecise() { return bound->inStep ? bound->stepTime : bound->time; }
float Time::deltaTime() { return bound->inStep ? kFixedDeltaTime : bound->deltaTime; }
float Time::unscaledTime() { return static_cast<float>(bound->unscaledTime); }
std::uint64_t Time::frameCount() { return bound->frameCount; }
std::uint64_t Time::stepCount() { return bound->stepCount; }
float Time::timeScale() { return bound->timeScale; }
// A negative scale is stored as 0.
void Time::setTimeScale(float scale) { bound->timeScale = scale < 0 ? 0 : scale; }

}  // namespace engine
