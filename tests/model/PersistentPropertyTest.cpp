/*
 * Checks properties that are tied to a key of the preference store: each takes its value from the
 * store or its default, then writes changes through and marks the saver as changed. The fixture
 * supplies the world, an in-memory store and the saver, and tests look at the store directly to
 * tell what was written from what is merely held in memory. Edits made through describe() bypass
 * this path until Validate() is called.
 */
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "model/BoolPersistentProperty.h"
#include "model/FloatPersistentProperty.h"
#include "model/IntPersistentProperty.h"
#include "model/PersistentPropertySaver.h"
#include "model/StringPersistentProperty.h"
#include "tests/model/IntFieldEditor.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using namespace game;

namespace {

using PersistentPropertyTest = ModelFixture;

}  // namespace

TEST_F(PersistentPropertyTest, AFreshPropertyReadsItsDefaultAndLeavesTheKeyAbsent) {
    IntPersistentProperty gold(world, 0, "Gold");
    // Reading the default must not write it, or the key would appear in the store and the saver
    // would have something to commit.
    EXPECT_EQ(gold.Value(), 0);
    EXPECT_FALSE(store->hasKey("Gold"));
    EXPECT_FALSE(saver->IsSomeoneChanged());

    gold.SetValue(10);
    EXPECT_EQ(store->getInt("Gold", -1), 10);
    EXPECT_TRUE(saver->IsSomeoneChanged());
}

TEST_F(PersistentPropertyTest, EachKindReadsWhatItsFormatHoldsAndWritesItBack) {
    store->setInt("Level", 4);
    store->setFloat("Volume", 0.25f);
    store->setString("Name", "Raider");
    IntPersistentProperty level(world, 1, "Level");
    FloatPersistentProperty volume(world, 1.0f, "Volume");
    StringPersistentProperty name(world, "", "Name");
    EXPECT_EQ(level.Value(), 4);
    EXPECT_EQ(volume.Value(), 0.25f);
    EXPECT_EQ(name.Value(), "Raider");

    level.SetValue(5);
    volume.SetValue(0.5f);
    name.SetValue("Thief");
    EXPECT_EQ(store->getInt("Level", 0), 5);
    EXPECT_EQ(store->getFloat("Volume", 0), 0.5f);
    EXPECT_EQ(store->getString("Name", ""), "Thief");
}

TEST_F(PersistentPropertyTest, AnEntryOfAnotherKindReadsAsTheDefault) {
    store->setString("Gold", "12");
    store->setInt("Volume", 3);
    // No conversion takes place between kinds: the text "12" is not parsed into an int, and the
    // int 3 is read neither as 3.0 nor as text.
    EXPECT_EQ(IntPersistentProperty(world, 7, "Gold").Value(), 7);
    EXPECT_EQ(FloatPersistentProperty(world, 0.5f, "Volume").Value(), 0.5f);
    EXPECT_EQ(StringPersistentProperty(world, "none", "Volume").Value(), "none");
}

TEST_F(PersistentPropertyTest, BoolReadsOneAsTrueZeroAsFalseAndAnythingElseAsTheDefault) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // Stored values other than 0 and 1 appear with both defaults, which tells falling back to the
    // default from treating nonzero as true: 2 with default false gives false.
    const Case cases[] = {
        {1, false, true},
        {1, true, true},
        {0, true, false},
        {0, false, false},
        {2, true, true},
        {2, false, false},
        {-1, false, false},
        {-1, true, true},
        {std::nullopt, true, true},
        {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing")
                                        << ", default " << c.defaultValue);
        // Empties the store so that the cases without a stored value do not see the flag of the
        // case before.
        store->deleteAll();
        if (c.stored) store->setInt("Flag", *c.stored);
        EXPECT_EQ(BoolPersistentProperty(world, c.defaultValue, "Flag").Value(), c.expected);
    }
}

TEST_F(PersistentPropertyTest, BoolWritesOneAndZero) {
    // The unusual 2 reads as the default false, so writing true is a real change and replaces it
    // with 1.
    store->setInt("Flag", 2);
    BoolPersistentProperty flag(world, false, "Flag");
    flag.SetValue(true);
    EXPECT_EQ(store->getInt("Flag", -1), 1);
    flag.SetValue(false);
    EXPECT_EQ(store->getInt("Flag", -1), 0);
}

TEST_F(PersistentPropertyTest, WritingTheStoredValueAgainWritesAndRaisesNothing) {
    store->setInt("Gold", 5);
    IntPersistentProperty gold(world, 0, "Gold");
    std::vector<std::pair<int, int>> changes;
    DisposablePtr subscription = gold.Subscribe([&](int& now, int& old) { changes.emplace_back(now, old); });
    store->setInt("Gold", 6);  // the property does not look again: its stored value is 5
    // Compared with the 5 the property loaded, not with the 6 now in the store, so the write
    // counts as unchanged and the 6 stays.
    gold.SetValue(5);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(store->getInt("Gold", 0), 6);
    EXPECT_FALSE(saver->IsSomeoneChanged());

    gold.SetValue(8);
    // The old value reported is 5 for the same reason: the 6 was never seen by the property.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{8, 5}}));
}

TEST_F(PersistentPropertyTest, AFloatNaNIsRaisedOnceAndNeverReachesTheStore) {
    FloatPersistentProperty volume(world, 1.0f, "Volume");
    int raised = 0;
    DisposablePtr subscription = volume.Subscribe([&](float&, float&) { ++raised; });
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    // The second NaN counts as the same value as the first, so it raises nothing.
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(std::isnan(store->getFloat("Volume", 0)));
}

TEST_F(PersistentPropertyTest, ValidateStoresAnEditedValueAndRaisesItAsNewAndOld) {
    IntPersistentProperty gold(world, 0, "Gold");
    std::vector<std::pair<int, int>> changes;
    DisposablePtr subscription = gold.Subscribe([&](int& now, int& old) { changes.emplace_back(now, old); });

    // Without an edit there is nothing to store, so validating neither raises nor creates the key.
    gold.Validate();
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(store->hasKey("Gold"));

    // Changes the serialized field in place, as an editor would, without the comparison, store
    // write or event of SetValue.
    IntFieldEditor edit("_value", 250);
    gold.describe(edit);
    EXPECT_EQ(gold.Value(), 0);  // the edit is not stored yet
    gold.Validate();
    EXPECT_EQ(gold.Value(), 250);
    EXPECT_EQ(store->getInt("Gold", 0), 250);
    // Both arguments are 250, unlike a SetValue call, which passes the previous value as the old
    // one.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{250, 250}}));
    EXPECT_TRUE(saver->IsSomeoneChanged());
}

TEST_F(PersistentPropertyTest, AWriteWithoutASaverIsStoredAndWarnedAbout) {
    // Removes the saver but leaves the store provided. The fixture's saver pointer must not be
    // used after this.
    world.unloadAll();
    engine::log::Capture capture;
    IntPersistentProperty gold(world, 0, "Gold");
    gold.SetValue(3);
    EXPECT_EQ(store->getInt("Gold", 0), 3);
    EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "No PersistentPropertySaver in the scene"));
}
