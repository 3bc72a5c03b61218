#pragma once

#include "engine/math/Math.h"

#include <cstdint>

// The host's random numbers: one seeded generator (xoshiro128**) so a run with a seed repeats.
namespace engine::random {

void seed(std::uint64_t seed);
std::uint32_t next();
// Uniform in [min, max).
float range(float min, float max);
// Uniform in [min, max), max exclusive; min when max <= min.
int range(int min, int max);
float value01();
Vec2 insideUnitCircle();
Vec3 onUnitSphere();
Vec3 insideUnitSphere();

}  // namespace engine::random
