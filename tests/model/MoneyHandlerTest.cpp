/*
 * Checks stored values that load on their first read and reach the store only through Save(), and
 * the money operations built on such a value. The fixture gives the world an empty store and turns
 * the three money events into lines of one log, so a test can compare which events were raised, in
 * what order and with what numbers. Tests that need a starting balance add money first and then
 * clear the log.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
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
        world.provide(&store);
        // The three handlers write to the same list, which is what makes the order between
        // different events visible.
        subscriptions = {
            MoneyHandler::OnValueAdded(world).Subscribe(
                [this](int& v) { events.push_back("added " + std::to_string(v)); }),
            MoneyHandler::OnValueSubtracted(world).Subscribe(
                [this](int& v) { events.push_back("subtracted " + std::to_string(v)); }),
            MoneyHandler::OnValueChanged(world).Subscribe(
                [this](int& v) { events.push_back("changed " + std::to_string(v)); }),
        };
    }
    ~MoneyHandlerTest() override {
        // The handlers capture this fixture, so they are disposed while its event list still
        // exists.
        for (auto& subscription : subscriptions) subscription->Dispose();
        world.provide<engine::PreferenceStore>(nullptr);
    }

    int balance() { return MoneyHandler::MoneyData(world).Value(); }

    engine::PreferenceStore store;
    engine::World world;
    std::vector<DisposablePtr> subscriptions;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// Runs one operation and turns its outcome into text, so refusals can be compared in a table. An
// exception of another type is not caught here and fails the test.
std::string messageOf(engine::World& world, void (*operation)(engine::World&, std::int32_t), std::int32_t amount) {
    try {
        operation(world, amount);
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST_F(MoneyHandlerTest, TheFirstReadLoadsOnceAndAbsentReadsZero) {
    IntDataValueSavable money(world, "MoneyDataKey");
    EXPECT_EQ(money.StoreKey(), "DataValue MoneyDataKey");
    EXPECT_EQ(money.Value(), 0);
    store.setInt("DataValue MoneyDataKey", 40);
    EXPECT_EQ(money.Value(), 0);  // loaded already: the store is not read again

    IntDataValueSavable later(world, "MoneyDataKey");
    EXPECT_EQ(later.Value(), 40);
}

TEST_F(MoneyHandlerTest, AWriteBeforeTheFirstReadIsReplacedUnlessSavedBetween) {
    store.setInt("DataValue Coins", 5);
    IntDataValueSavable unsaved(world, "Coins");
    unsaved.SetValue(9);
    // The first read loads the stored 5 over the 9 that was written before it.
    EXPECT_EQ(unsaved.Value(), 5);

    IntDataValueSavable saved(world, "Coins");
    saved.SetValue(9);
    // Saving puts 9 under the key first, so a load at the next read finds 9 instead of 5.
    saved.Save();
    EXPECT_EQ(saved.Value(), 9);
    EXPECT_EQ(store.getInt("DataValue Coins", 0), 9);
}

TEST_F(MoneyHandlerTest, WritesRaiseEvenForTheSameValue) {
    IntDataValueSavable money(world, "Coins");
    std::vector<int> seen;
    DisposablePtr subscription = money.OnChangeValue.Subscribe([&](int& v) { seen.push_back(v); });
    money.SetValue(3);
    // Unlike an observable property, this value does not compare before raising, so two writes of
    // 3 give two calls.
    money.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
}

TEST_F(MoneyHandlerTest, FloatAndTextFormsUseTheirKindsAndDefaults) {
    FloatDataValueSavable volume(world, "Volume");
    StringDataValueSavable name(world, "Name");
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
    // Expectations are relative to the balance read here, so they do not depend on what it starts
    // from.
    const int start = balance();
    MoneyHandler::AddMoney(world, 25);
    MoneyHandler::AddMoney(world, 0);
    EXPECT_EQ(balance(), start + 25);
    EXPECT_EQ(events, (Events{"added 25", "changed " + std::to_string(start + 25), "added 0",
                              "changed " + std::to_string(start + 25)}));
}

TEST_F(MoneyHandlerTest, SubtractingRaisesSubtractedThenChanged) {
    // Gives the balance enough to cover the 4 taken below. The two events this raises are cleared
    // before the part under test.
    MoneyHandler::AddMoney(world, 10);
    const int start = balance();
    events.clear();
    MoneyHandler::SubtractMoney(world, 4);
    EXPECT_EQ(balance(), start - 4);
    EXPECT_EQ(events, (Events{"subtracted 4", "changed " + std::to_string(start - 4)}));
}

TEST_F(MoneyHandlerTest, BadAmountsThrowTheirMessageAndChangeNothing) {
    MoneyHandler::AddMoney(world, 10);
    const int start = balance();
    events.clear();
    struct Case {
        void (*operation)(engine::World&, std::int32_t);
        std::int32_t amount;
        const char* message;
    };
    // The limits on both sides: a negative amount, a sum past the int range and one more than is
    // held. From a balance of 10, adding the maximum int would overflow, and taking 11 would leave
    // -1.
    const Case cases[] = {
        {&MoneyHandler::AddMoney, -1, "ArgumentOutOfRange_BadAddedValue"},
        {&MoneyHandler::AddMoney, std::numeric_limits<std::int32_t>::max(), "ArgumentOutOfRange_BadAddedValue"},
        {&MoneyHandler::SubtractMoney, -1, "ArgumentOutOfRange_BadSubtractedValue"},
        {&MoneyHandler::SubtractMoney, start + 1, "ArgumentOutOfRange_BadSubtractedValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(messageOf(world, c.operation, c.amount), c.message);
    }
    EXPECT_EQ(balance(), start);
    // The amount is checked before anything is raised, so a refused operation leaves no "added" or
    // "subtracted" line either.
    EXPECT_TRUE(events.empty());
}

TEST_F(MoneyHandlerTest, TheBalanceReachesTheStoreOnlyWhenSaved) {
    MoneyHandler::AddMoney(world, 3);
    // The key is still absent after the addition, so adding changes the value in memory and
    // nothing else.
    EXPECT_FALSE(store.hasKey("DataValue MoneyDataKey"));
    MoneyHandler::SaveMoneyData(world);
    EXPECT_EQ(store.getInt("DataValue MoneyDataKey", -1), balance());
}
