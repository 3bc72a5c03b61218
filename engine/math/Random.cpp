/*
 * Turns one process-wide state of four words into integers, floats and points, with next() as the
 * single source of randomness. A draw anywhere shifts what later callers get, so a seed repeats a
 * run only if the calls come in the same order. Without seed() the state starts from fixed
 * constants.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine::random {

namespace {

std::uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void seed(std::uint64_t value) {
    const std::uint64_t a = splitmix(value);
    const std::uint64_t b = splitmix(value);
    state[0] = static_cast<std::uint32_t>(a);
    state[1] = static_cast<std::uint32_t>(a >> 32);
    state[2] = static_cast<std::uint32_t>(b);
    // The set bit keeps the state from being all zero, from which next() would return zero
    // forever.
    state[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t next() {
    const std::uint32_t result = rotl(state[1] * 5, 7) * 9;
    const std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 11);
    return result;
}

// The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24, below 1.
float value01() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float range(float min, float max) { return min + (max - min) * value01(); }

int range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(max - min);
    return min + static_cast<int>(next() % span);
}

Vec2 insideUnitCircle() {
    for (;;) {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        // Points outside the circle are thrown away, which keeps the rest uniform; the number of
        // draws used varies.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 insideUnitSphere() {
    for (;;) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float length = glm::length(p);
        // A point almost at the centre is drawn again, so the division never meets a length near
        // zero.
        if (length > 1e-4f) return p / length;
    }
}

}  // namespace engine::random
