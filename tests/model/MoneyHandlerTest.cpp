#include "engine/prefs/Prefs.h"
#include "model/FloatDataValueSavable.h"
#include "model/IntDataValueSavable.h"
#include "model/MoneyHandler.h"
#include "model/StringDataValueSavable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

class MoneyHandlerTest : public ::testing::Test {
protected:
    MoneyHandlerTest() {
        engine::Prefs::setCurrent(&store);
        subscriptions = {
            MoneyHandler::OnValueAdded.Subscribe([this](int& v) { events.push_back("added " + std::to_string(v)); }),
            MoneyHandler::OnValueSubtracted.Subscribe(
                [this](int& v) { events.push_back("subtracted " + std::to_string(v)); }),
            MoneyHandler::OnValueChanged.Subscribe([this](int& v) { events.push_back("changed " + std::to_string(v)); }),
        };
    }
    ~MoneyHandlerTest() override {
        for (auto& subscription : subscriptions) subscription->Dispose();
        engine::Prefs::setCurrent(nullptr);
    }

    // The balance is one for the whole run: each test starts from what the last one left.
    int balance() { return MoneyHandler::MoneyData().Value(); }

    engine::PreferenceStore store;
    std::vector<DisposablePtr> subscriptions;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

std::string messageOf(void (*operation)(std::int32_t), std::int32_t amount) {
    try {
        operation(amount);
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST_F(MoneyHandlerTest, TheFirstReadLoadsOnceAndAbsentReadsZero) {
    IntDataValueSavable money("MoneyDataKey");
    EXPECT_EQ(money.StoreKey(), "DataValue MoneyDataKey");
    EXPECT_EQ(money.Value(), 0);
    store.setInt("DataValue MoneyDataKey", 40);
    EXPECT_EQ(money.Value(), 0);  // loaded already: the store is not read again

    IntDataValueSavable later("MoneyDataKey");
    EXPECT_EQ(later.Value(), 40);
}

TEST_F(MoneyHandlerTest, AWriteBeforeTheFirstReadIsReplacedUnlessSavedBetween) {
    store.setInt("DataValue Coins", 5);
    IntDataValueSavable unsaved("Coins");
    unsaved.SetValue(9);
    EXPECT_EQ(unsaved.Value(), 5);

    IntDataValueSavable saved("Coins");
    saved.SetValue(9);
    saved.Save();
    EXPECT_EQ(saved.Value(), 9);
    EXPECT_EQ(store.getInt("DataValue Coins", 0), 9);
}

TEST_F(MoneyHandlerTest, WritesRaiseEvenForTheSameValue) {
    IntDataValueSavable money("Coins");
    std::vector<int> seen;
    DisposablePtr subscription = money.OnChangeValue.Subscribe([&](int& v) { seen.push_back(v); });
    money.SetValue(3);
    money.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
}

TEST_F(MoneyHandlerTest, FloatAndTextFormsUseTheirKindsAndDefaults) {
    FloatDataValueSavable volume("Volume");
    StringDataValueSavable name("Name");
    EXPECT_EQ(volume.Value(), 0.0f);
    EXPECT_EQ(name.Value(), "");
    volume.SetValue(0.5f);
    name.SetValue("Raider");
    volume.Save();
    name.Save();
    EXPECT_EQ(store.getFloat("DataValue Volume", 0), 0.5f);
    EXPECT_EQ(store.getString("DataValue Name", ""), "Raider");
}

TEST_F(MoneyHandlerTest, AddingRaisesAddedThenChangedAndZeroPasses) {
    const int start = balance();
    MoneyHandler::AddMoney(25);
    MoneyHandler::AddMoney(0);
    EXPECT_EQ(balance(), start + 25);
    EXPECT_EQ(events, (Events{"added 25", "changed " + std::to_string(start + 25), "added 0",
                              "changed " + std::to_string(start + 25)}));
}

TEST_F(MoneyHandlerTest, SubtractingRaisesSubtractedThenChanged) {
    MoneyHandler::AddMoney(10);
    const int start = balance();
    events.clear();
    MoneyHandler::SubtractMoney(4);
    EXPECT_EQ(balance(), start - 4);
    EXPECT_EQ(events, (Events{"subtracted 4", "changed " + std::to_string(start - 4)}));
}

TEST_F(MoneyHandlerTest, BadAmountsThrowTheirMessageAndChangeNothing) {
    MoneyHandler::AddMoney(10);
    const int start = balance();
    events.clear();
    struct Case {
        void (*operation)(std::int32_t);
        std::int32_t amount;
        const char* message;
    };
    const Case cases[] = {
        {&MoneyHandler::AddMoney, -1, "ArgumentOutOfRange_BadAddedValue"},
        {&MoneyHandler::AddMoney, std::numeric_limits<std::int32_t>::max(), "ArgumentOutOfRange_BadAddedValue"},
        {&MoneyHandler::SubtractMoney, -1, "ArgumentOutOfRange_BadSubtractedValue"},
        {&MoneyHandler::SubtractMoney, start + 1, "ArgumentOutOfRange_BadSubtractedValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(messageOf(c.operation, c.amount), c.message);
    }
    EXPECT_EQ(balance(), start);
    EXPECT_TRUE(events.empty());
}

TEST_F(MoneyHandlerTest, TheBalanceReachesTheStoreOnlyWhenSaved) {
    MoneyHandler::AddMoney(3);
    EXPECT_FALSE(store.hasKey("DataValue MoneyDataKey"));
    MoneyHandler::SaveMoneyData();
    EXPECT_EQ(store.getInt("DataValue MoneyDataKey", -1), balance());
}
