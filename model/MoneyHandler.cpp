/*
 * Keeps a money balance and its events in the state of each world. A change checks its amount,
 * sets the balance, then raises its own event before the general one. Passing the balance to the
 * store is a separate step, SaveMoneyData.
 */
#include "model/MoneyHandler.h"

#include "engine/scene/World.h"

#include <limits>
#include <stdexcept>

namespace game {

namespace {

// The balance and events of one world.
struct Money {
    explicit Money(engine::World& world) : data(world, MoneyHandler::kSaveKey) {}

    IntDataValueSavable data;
    Event<std::int32_t> added;
    Event<std::int32_t> subtracted;
    Event<std::int32_t> changed;
};

Money& moneyOf(engine::World& world) { return world.state<Money>(); }

}  // namespace

Event<std::int32_t>& MoneyHandler::OnValueAdded(engine::World& world) { return moneyOf(world).added; }

Event<std::int32_t>& MoneyHandler::OnValueSubtracted(engine::World& world) { return moneyOf(world).subtracted; }

Event<std::int32_t>& MoneyHandler::OnValueChanged(engine::World& world) { return moneyOf(world).changed; }

IntDataValueSavable& MoneyHandler::MoneyData(engine::World& world) { return moneyOf(world).data; }

void MoneyHandler::AddMoney(engine::World& world, std::int32_t addedValue) {
    Money& money = moneyOf(world);
    const std::int32_t balance = money.data.Value();
    // Subtracting from the maximum avoids overflow in the test for a balance of 0 or more: at
    // 2147483640, adding 7 passes and adding 8 throws.
    if (addedValue < 0 || addedValue > std::numeric_limits<std::int32_t>::max() - balance) {
        throw std::out_of_range("ArgumentOutOfRange_BadAddedValue");
    }
    money.data.SetValue(balance + addedValue);
    money.added.Invoke(addedValue);
    // Reads the balance again, so a change made by a handler of `added` is included.
    money.changed.Invoke(money.data.Value());
}

void MoneyHandler::SubtractMoney(engine::World& world, std::int32_t subtractValue) {
    Money& money = moneyOf(world);
    const std::int32_t balance = money.data.Value();
    // With a balance of 50, subtracting 50 leaves 0 and subtracting 51 throws.
    if (subtractValue < 0 || subtractValue > balance) {
        throw std::out_of_range("ArgumentOutOfRange_BadSubtractedValue");
    }
    money.data.SetValue(balance - subtractValue);
    money.subtracted.Invoke(subtractValue);
    money.changed.Invoke(money.data.Value());
}

void MoneyHandler::SaveMoneyData(engine::World& world) { MoneyData(world).Save(); }

}  // namespace game
