#pragma once

#include "core/Event.h"
#include "model/IntDataValueSavable.h"

#include <cstdint>

namespace game {

// The template's money balance (not the gold of the stats), saved under "DataValue MoneyDataKey".
// The displays read it and listen to its events; the game controller saves it between levels.
class MoneyHandler {
public:
    static constexpr const char* kSaveKey = "MoneyDataKey";

    static inline Event<std::int32_t> OnValueAdded;
    static inline Event<std::int32_t> OnValueSubtracted;
    static inline Event<std::int32_t> OnValueChanged;

    // Created on first use.
    static IntDataValueSavable& MoneyData();

    // Throws std::out_of_range "ArgumentOutOfRange_BadAddedValue" for a negative amount or one the
    // balance cannot hold, changing nothing. An amount of 0 raises both events.
    static void AddMoney(std::int32_t addedValue);
    // Throws std::out_of_range "ArgumentOutOfRange_BadSubtractedValue" for a negative amount or one
    // above the balance, changing nothing.
    static void SubtractMoney(std::int32_t subtractValue);
    // Puts the balance into the store; the next commit writes it.
    static void SaveMoneyData();
};

}  // namespace game
