#pragma once

#include <cstdint>

namespace game {

// The saved items besides the stat levels; an item's name is its preference key.
enum class PersistentItemNames : std::int32_t { Gold = 0 };

// "Gold".
inline const char* PersistentItemName(PersistentItemNames item) {
    switch (item) {
        case PersistentItemNames::Gold: return "Gold";
    }
    return "unknown item";
}

}  // namespace game
