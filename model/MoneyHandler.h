#pragma once

#include "core/Event.h"
#include "model/IntDataValueSavable.h"

#include <cstdint>

namespace engine {
class World;
}

namespace game {

// The template's money balance (not the gold of the stats), saved under "DataValue MoneyDataKey".
// The displays read it and listen to its events; the game controller saves it between levels.
// A static service with one balance and one set of events per world.
class MoneyHandler {
public:
    static constexpr const char* kSaveKey = "MoneyDataKey";

    static Event<std::int32_t>& OnValueAdded(engine::World& world);
    static Event<std::int32_t>& OnValueSubtracted(engine::World& world);
    static Event<std::int32_t>& OnValueChanged(engine::World& world);

    // Created on first use.
    static IntDataValueSavable& MoneyData(engine::World& world);

    // Throws std::out_of_range "ArgumentOutOfRange_BadAddedValue" for a negative amount or one the
    // balance cannot hold, changing nothing. An amount of 0 raises both events.
    static void AddMoney(engine::World& world, std::int32_t addedValue);
    // Throws std::out_of_range "ArgumentOutOfRange_BadSubtractedValue" for a negative amount or one
    // above the balance, changing nothing.
    static void SubtractMoney(engine::World& world, std::int32_t subtractValue);
    // Puts the balance into the store; the next commit writes it.
    static void SaveMoneyData(engine::World& world);
};

}  // namespace game
