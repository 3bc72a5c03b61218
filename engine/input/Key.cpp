/*
 * Converts keys to names and back through one table, where a key's numeric value is its index.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine::input {

namespace {

// The entries must stand in the order of the Key enumerators, as both functions cast between index
// and key.
constexpr std::array<std::string_view, kKeyCount> kNames = {"space", "escape", "enter", "left", "right", "up",
                                                            "down",  "w",      "a",     "s",    "d",     "f1"};

}  // namespace

std::string_view keyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine::input
