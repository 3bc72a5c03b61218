#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::input {

// The keys the game and its tools listen to. Backends drop every other key.
enum class Key { Space, Escape, Enter, Left, Right, Up, Down, W, A, S, D, F1 };

inline constexpr std::size_t kKeyCount = 12;

// Lower-case names, as input scripts and binding paths write them: "space", "escape", "enter",
// "left", "right", "up", "down", "w", "a", "s", "d", "f1".
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace engine::input
