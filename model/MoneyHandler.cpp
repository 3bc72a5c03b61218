#include "model/MoneyHandler.h"

#include <limits>
#include <stdexcept>

namespace game {

IntDataValueSavable& MoneyHandler::MoneyData() {
    static IntDataValueSavable moneyData(kSaveKey);
    return moneyData;
}

void MoneyHandler::AddMoney(std::int32_t addedValue) {
    IntDataValueSavable& money = MoneyData();
    const std::int32_t balance = money.Value();
    if (addedValue < 0 || addedValue > std::numeric_limits<std::int32_t>::max() - balance) {
        throw std::out_of_range("ArgumentOutOfRange_BadAddedValue");
    }
    money.SetValue(balance + addedValue);
    OnValueAdded.Invoke(addedValue);
    OnValueChanged.Invoke(money.Value());
}

void MoneyHandler::SubtractMoney(std::int32_t subtractValue) {
    IntDataValueSavable& money = MoneyData();
    const std::int32_t balance = money.Value();
    if (subtractValue < 0 || subtractValue > balance) {
        throw std::out_of_range("ArgumentOutOfRange_BadSubtractedValue");
    }
    money.SetValue(balance - subtractValue);
    OnValueSubtracted.Invoke(subtractValue);
    OnValueChanged.Invoke(money.Value());
}

void MoneyHandler::SaveMoneyData() { MoneyData().Save(); }

}  // namespace game
