/*
 * Eases a speed toward a request in equal steps and rests once it is close enough.
 */
#include "character/StepMovespeed.h"

#include <cmath>

namespace game {

namespace {
// A step no larger than this cannot overshoot the request.
constexpr float kThreshold = 0.05f;
}

bool StepMovespeed(float& current, float request, float step) {
    if (std::abs(current - request) < kThreshold) return false;
    if (current < request) {
        current += step;
    } else {
        current -= step;
    }
    return true;
}

}  // namespace game
