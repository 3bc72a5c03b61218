/*
 * Stores one flag per key, indexed by the key's numeric value, so kKeyCount must cover every
 * enumerator of Key.
 */
#pragma once

#include "engine/input/Key.h"

#include <array>

namespace engine::input {

// Which keys are held.
class Keyboard {
public:
    bool isDown(Key key) const { return down_[index(key)]; }
    void set(Key key, bool down) { down_[index(key)] = down; }

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, kKeyCount> down_{};
};

}  // namespace engine::input
