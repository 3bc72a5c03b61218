#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace game {

// The three upgradeable stats. A stat's name is also the preference key of its level.
enum class StatId : std::int32_t { Capacity = 0, Speed = 1, Strength = 2 };

// Every stat in increasing order.
inline constexpr std::array<StatId, 3> kAllStatIds{StatId::Capacity, StatId::Speed, StatId::Strength};

// "Capacity", "Speed" or "Strength".
const char* StatIdName(StatId id);
// The names by value, for enumeration fields.
std::span<const char* const> StatIdNames();

}  // namespace game
