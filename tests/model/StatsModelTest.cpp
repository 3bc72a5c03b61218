/*
 * Checks buying and selling stat levels with gold: prices come from the definitions, while gold
 * and levels live in the persistent items, which read and write the preference store. The fixture
 * makes both the current instances of its world, and the model under test finds them there, so a
 * test can swap the items without rebuilding the model. Gold writes, "changed" and "upgraded" go
 * into one event log, which shows their order. To start from a given level, a test writes it to
 * the store and has the items load again.
 */
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/HandleTable.h"
#include "model/DefsFacade.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"
#include "model/StatsModel.h"
#include "tests/model/IntFieldEditor.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

using namespace game;

namespace {

// A level is an index into the list, so the first entry is level 0. Each entry holds the stat's
// value at that level and the price of reaching it.
StatDef stat(StatId id, std::vector<StatLevelDef> levels) {
    return StatDef(StatIdName(id), id, std::string("icon_") + StatIdName(id), std::move(levels));
}

// Capacity costs 10, 20, 40 for levels 1 to 3; Speed has two levels; Strength one.
DefsFacade makeDefs() {
    return DefsFacade(PlayerDef({
        stat(StatId::Capacity, {{3, 0}, {4, 10}, {5, 20}, {7, 40}}),
        stat(StatId::Speed, {{0.09f, 0}, {0.1f, 15}}),
        stat(StatId::Strength, {{1.0f, 0}}),
    }));
}

const std::vector<StatId> everyStat(kAllStatIds.begin(), kAllStatIds.end());

// Sets up the definitions, items and model, and subscribes to the model's two events and to gold.
// Tests compare the resulting log as a whole.
class StatsModelTest : public ModelFixture {
protected:
    StatsModelTest() {
        assets.adopt(defs);
        assets.adopt(items);
        DefsFacade::SetInstance(world, defs);
        PersistentItems::SetInstance(world, items);
        onChanged = model.SubscribeOnChanged([this] { events.push_back("changed"); });
        onUpgraded = model.SubscribeOnUpgraded(
            [this](StatId id) { events.push_back(std::string("upgraded ") + StatIdName(id)); });
        watchGold();
    }

    // Records gold changes with the Capacity level they see.
    void watchGold() {
        // Also records the level at the moment of the write, which shows whether gold moves before
        // or after the level does.
        onGold = items.Gold().Subscribe([this](int& now, int&) {
            events.push_back("gold " + std::to_string(now) + " at " +
                             std::to_string(model.GetCurrentLevel(StatId::Capacity)));
        });
    }

    // Clears the log so that the gold event of the setup does not mix with those under test.
    void setGold(int gold) {
        items.Gold().SetValue(gold);
        events.clear();
    }
    // The level goes in through the store, so no purchase is needed and levels beyond the
    // definitions are possible. After OnEnable loads it, gold is subscribed to again, so that
    // onGold follows the property as it stands after the load.
    void setCapacityLevel(int level) {
        store->setInt("Capacity", level);
        items.OnEnable(world);
        watchGold();
    }

    // Members are destroyed in reverse order, so the subscriptions go before the log, and the
    // table goes after the definitions and items it adopted.
    engine::HandleTable assets;
    DefsFacade defs = makeDefs();
    PersistentItems items{everyStat};
    StatsModel model{world};
    std::vector<std::string> events;
    DisposablePtr onChanged, onUpgraded, onGold;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(StatsModelTest, LevelUpChargesGoldWhileTheOldLevelHoldsThenRaisesChangedAndUpgraded) {
    setGold(25);
    EXPECT_TRUE(model.LevelUp(StatId::Capacity));
    EXPECT_EQ(model.GetCurrentLevel(StatId::Capacity), 1);
    EXPECT_EQ(items.Gold().Value(), 15);
    // The price of 10 is taken from 25 while the level still reads 0. Handlers of the gold change
    // therefore see the old level, and the two model events come after it.
    EXPECT_EQ(events, (Events{"gold 15 at 0", "changed", "upgraded Capacity"}));
    EXPECT_EQ(store->getInt("Capacity", -1), 1);
    EXPECT_EQ(store->getInt("Gold", -1), 15);
}

TEST_F(StatsModelTest, GoldEqualToThePriceSufficesAndLeavesZero) {
    setGold(10);
    EXPECT_TRUE(model.LevelUp(StatId::Capacity));
    EXPECT_EQ(items.Gold().Value(), 0);
}

TEST_F(StatsModelTest, ShortGoldOrTheHighestLevelRefusesAndChangesNothing) {
    struct Case {
        const char* name;
        StatId id;
        int level;
        int gold;
    };
    // Each case fails for one reason. Level 1 of Capacity costs 10, so 9 gold is one short; Speed
    // ends at level 1 and Strength at level 0, so there no amount of gold helps.
    const Case cases[] = {
        {"one gold short", StatId::Capacity, 0, 9},
        {"no gold", StatId::Speed, 0, 0},
        {"highest level, rich", StatId::Speed, 1, 1000},
        {"single level, rich", StatId::Strength, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->setInt(StatIdName(c.id), c.level);
        items.OnEnable(world);
        items.Gold().SetValue(c.gold);
        int raised = 0;
        // Counts gold writes with its own subscription, made after the load, because onGold is not
        // renewed in this loop.
        DisposablePtr watch = items.Gold().Subscribe([&](int&, int&) { ++raised; });
        events.clear();

        EXPECT_FALSE(model.LevelUp(c.id));
        EXPECT_EQ(model.GetCurrentLevel(c.id), c.level);
        EXPECT_EQ(items.Gold().Value(), c.gold);
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(StatsModelTest, BuyingTheThirdLevelAndSellingRefundsEveryPriceOneWriteEach) {
    setCapacityLevel(2);
    setGold(45);
    EXPECT_TRUE(model.LevelUp(StatId::Capacity));
    // Level 3 costs 40, which leaves 5 of the 45.
    EXPECT_EQ(items.Gold().Value(), 5);
    EXPECT_EQ(model.GetCurrentLevel(StatId::Capacity), 3);
    events.clear();

    model.SellStat(StatId::Capacity);
    EXPECT_EQ(items.Gold().Value(), 75);
    EXPECT_EQ(model.GetCurrentLevel(StatId::Capacity), 0);
    EXPECT_EQ(store->getInt("Capacity", -1), 0);
    // Refunds run from the highest level down: 5 + 40 = 45, then + 20 = 65, then + 10 = 75. The
    // level stays 3 until the last refund, and a sale raises "upgraded" but not "changed".
    EXPECT_EQ(events, (Events{"gold 45 at 3", "gold 65 at 3", "gold 75 at 3", "upgraded Capacity"}));
}

TEST_F(StatsModelTest, SellingEveryStatAtLevelZeroRaisesUpgradedForEachInOrder) {
    setGold(30);
    model.SellAllStats();
    EXPECT_EQ(items.Gold().Value(), 30);
    // With no levels to refund, gold is not written at all, yet each stat still raises its event.
    EXPECT_EQ(events, (Events{"upgraded Capacity", "upgraded Speed", "upgraded Strength"}));
}

TEST_F(StatsModelTest, LevelDefsOfTheCurrentLevelAndBeyondTheLast) {
    setCapacityLevel(1);
    // Without a level argument the current level is used: level 1 has value 4 and price 10.
    EXPECT_EQ(model.GetLevelDef(StatId::Capacity).Value(), 4);
    EXPECT_EQ(model.GetLevelDef(StatId::Capacity).Price(), 10);
    EXPECT_EQ(model.GetLevelDef(StatId::Capacity, 3).Price(), 40);
    EXPECT_EQ(model.GetValue(StatId::Speed), 0.09f);
    EXPECT_EQ(model.GetValue(StatId::Speed, 1), 0.1f);

    // Speed defines levels 0 and 1, so asking for 2 gives a definition of zeros instead of reading
    // past the list.
    const StatLevelDef beyond = model.GetLevelDef(StatId::Speed, 2);
    EXPECT_EQ(beyond.Value(), 0);
    EXPECT_EQ(beyond.Price(), 0);
}

// An edited or older save: the stat plays at its highest level, with one warning, and selling it
// refunds only the levels that have a price, at once however high the stored level is.
TEST_F(StatsModelTest, AStoredLevelBeyondTheDefinitionsCountsAsTheLastAndSellsWithoutItsRefund) {
    // 5 lies a little beyond the last level. The maximum int would make a refund that steps
    // through each stored level take very long, and would overflow if one were added to it.
    for (const std::int32_t stored : {5, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(stored);
        // A new model for each stored level, so that a warning given in one round cannot silence
        // the next.
        StatsModel fresh{world};
        setCapacityLevel(stored);
        engine::log::Capture capture;
        EXPECT_EQ(fresh.GetValue(StatId::Capacity), fresh.GetValue(StatId::Capacity, 3));
        // The same read again must not add a second warning; the count below stays at 1.
        EXPECT_EQ(fresh.GetValue(StatId::Capacity), fresh.GetValue(StatId::Capacity, 3));
        EXPECT_EQ(capture.count(engine::log::Level::Warn), 1u);
        EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "lies beyond its 4 levels; it counts as level 3"));
        EXPECT_FALSE(fresh.LevelUp(StatId::Capacity));

        setGold(0);
        fresh.SellStat(StatId::Capacity);
        // The prices of levels 1 to 3 come back, 10 + 20 + 40 = 70. Levels from 4 up to the stored
        // one have no price and are reported in a single error.
        EXPECT_EQ(items.Gold().Value(), 70);
        EXPECT_EQ(fresh.GetCurrentLevel(StatId::Capacity), 0);
        EXPECT_TRUE(capture.contains(engine::log::Level::Error,
                                     "defines no levels 4 to " + std::to_string(stored) + " of \"Capacity\""));
    }
}

TEST_F(StatsModelTest, ANegativeLevelOtherThanTheCurrentIsRefused) {
    engine::log::Capture capture;
    // The refused level gives a definition with price 0 and an error in the log, rather than an
    // index below the list.
    EXPECT_EQ(model.GetLevelDef(StatId::Capacity, -2).Price(), 0);
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "Level -2 of \"Capacity\" is not a level"));
}

TEST_F(StatsModelTest, AStatMissingFromTheProgressListIsNeitherChargedNorRaised) {
    // Lists Capacity alone. Speed's first level costs 15 and 100 gold would cover it, so the
    // refusal comes from the missing entry and not from the price.
    PersistentItems partial({StatId::Capacity});
    assets.adopt(partial);
    PersistentItems::SetInstance(world, partial);
    partial.Gold().SetValue(100);
    engine::log::Capture capture;
    EXPECT_FALSE(model.LevelUp(StatId::Speed));
    EXPECT_EQ(partial.Gold().Value(), 100);
    EXPECT_EQ(model.GetCurrentLevel(StatId::Speed), 0);
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "lists no progress of \"Speed\""));
}

TEST_F(StatsModelTest, GoldAndLevelsSurviveARestart) {
    TempFolder folder;
    {
        // This store lives in the inner block, so it is gone before the file is opened again for
        // the second run.
        engine::PreferenceStore file(folder.file("prefs.db"));
        world.provide(&file);
        PersistentItems firstRun(everyStat);
        assets.adopt(firstRun);
        PersistentItems::SetInstance(world, firstRun);
        firstRun.Gold().SetValue(50);
        ASSERT_TRUE(model.LevelUp(StatId::Capacity));
        ASSERT_TRUE(model.LevelUp(StatId::Speed));
        ASSERT_TRUE(file.commit());
        firstRun.Gold().SetValue(0);  // not committed: lost with the run
    }
    engine::PreferenceStore file(folder.file("prefs.db"));
    world.provide(&file);
    PersistentItems secondRun(everyStat);
    assets.adopt(secondRun);
    PersistentItems::SetInstance(world, secondRun);
    // The committed amount: 50 - 10 for Capacity - 15 for Speed = 25.
    EXPECT_EQ(secondRun.Gold().Value(), 25);
    EXPECT_EQ(model.GetCurrentLevel(StatId::Capacity), 1);
    EXPECT_EQ(model.GetCurrentLevel(StatId::Speed), 1);
    EXPECT_EQ(model.GetCurrentLevel(StatId::Strength), 0);
    EXPECT_EQ(file.getInt("Gold", -1), 25);
    // The file store is a local and ends before the fixture does, so the world gets the fixture's
    // store back for its teardown.
    world.provide(store.get());
}

TEST_F(StatsModelTest, ValidateStoresAnEditedGoldAndLeavesUneditedLevelsAbsent) {
    IntFieldEditor edit("_value", 80);
    // Edits the gold field alone, so validating the items has one value to store and no reason to
    // create keys for the levels.
    items.Gold().describe(edit);
    items.Validate();
    EXPECT_EQ(store->getInt("Gold", -1), 80);
    EXPECT_EQ(events, (Events{"gold 80 at 0"}));
    for (StatId id : kAllStatIds) EXPECT_FALSE(store->hasKey(StatIdName(id)));
}

TEST_F(StatsModelTest, TheGameSessionHoldsOneModelFoundBeforeAndAfterItsCreation) {
    engine::SceneObject& object = world.createObject("Session");
    // Holds creation hooks back until endConstruction, so the lookup in between cannot rely on one
    // having run.
    world.beginConstruction();
    GameSession& session = object.addComponent<GameSession>();
    EXPECT_EQ(GameSession::Instance(world), &session);  // found before its creation hook ran
    world.endConstruction();
    EXPECT_EQ(GameSession::Instance(world), &session);
    setGold(10);
    EXPECT_TRUE(GameSession::Instance(world)->StatsModel().LevelUp(StatId::Capacity));
    // Equal addresses show that the session hands out its one model and not a copy.
    EXPECT_EQ(&GameSession::Instance(world)->StatsModel(), &session.StatsModel());
}
