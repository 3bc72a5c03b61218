#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

// One entry of a sequence's timeline: a nested tween record or a callback, placed at `start`
// seconds after the sequence's own delay.
struct SequencePart {
    static constexpr std::uint32_t kCallback = std::numeric_limits<std::uint32_t>::max();

    double start = 0;
    std::uint32_t record = kCallback;
    std::function<void()> callback;
    bool fired = false;
};

}  // namespace engine
