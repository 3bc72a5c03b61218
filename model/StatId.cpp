/*
 * Maps stat ids to their names through one table.
 */
#include "model/StatId.h"

namespace game {

namespace {
// Indexed by enum value, so Speed, 1, finds "Speed".
constexpr std::array<const char*, 3> kNames{"Capacity", "Speed", "Strength"};
}

const char* StatIdName(StatId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < kNames.size() ? kNames[index] : "unknown stat";
}

std::span<const char* const> StatIdNames() { return kNames; }

}  // namespace game
