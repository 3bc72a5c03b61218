/*
 * Checks the balance data in the game's real content folder, so a careless edit of an asset fails
 * here and not in play. The facade and the persistent items are looked up through the world, which
 * finds them by way of the content library the fixture sets up. The tests cover the shape of the
 * stat tables, the range of their values, and a purchase that runs from the stored numbers through
 * the stats model back to the gold.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "model/DefsFacade.h"
#include "model/ModelTypes.h"
#include "model/PersistentItems.h"
#include "model/StatsModel.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

namespace {

// The game's own content folder with the model's types.
class ContentAssetsTest : public ModelFixture {
protected:
    ContentAssetsTest() { registerModel(types); }

    engine::TypeRegistry types;
    engine::ContentLibrary library{world, SHOPRAID_SOURCE_DIR "/content", types};
};

// The hero's target speed is its start speed (50) times the Speed value.
constexpr float kStartSpeed = 50;

}  // namespace

TEST_F(ContentAssetsTest, EveryStatHasANamedIconedTableWithRisingPrices) {
    const PlayerDef& player = DefsFacade::I(world).Player();
    ASSERT_EQ(player.Stats().size(), 3u);
    for (StatId id : kAllStatIds) {
        SCOPED_TRACE(StatIdName(id));
        const StatDef def = player.GetStat(id);
        EXPECT_EQ(def.ID(), id);
        EXPECT_FALSE(def.Name().empty());
        EXPECT_FALSE(def.Icon().empty());
        ASSERT_GE(def.Levels().size(), 4u);
        ASSERT_LE(def.Levels().size(), 6u);
        // The first entry is the level a player starts with, so it costs nothing; each later price
        // must be strictly higher than the one before.
        EXPECT_EQ(def.Levels()[0].Price(), 0);
        for (std::size_t level = 1; level < def.Levels().size(); ++level) {
            EXPECT_GT(def.Levels()[level].Price(), def.Levels()[level - 1].Price()) << "level " << level;
        }
    }
}

TEST_F(ContentAssetsTest, StatValuesFitTheirUse) {
    const PlayerDef& player = DefsFacade::I(world).Player();
    // Starting from zero also forces the first capacity to be above zero.
    float lastCapacity = 0;
    for (const StatLevelDef& level : player.GetStat(StatId::Capacity).Levels()) {
        EXPECT_EQ(level.Value(), std::floor(level.Value())) << "capacity counts whole items";
        EXPECT_GT(level.Value(), lastCapacity);
        lastCapacity = level.Value();
    }
    float lastSpeed = 0;
    for (const StatLevelDef& level : player.GetStat(StatId::Speed).Levels()) {
        // Bounds the resulting speed, not the raw value: a value of 0.11 gives 50 * 0.11 = 5.5.
        // The upper bound has a little slack for float rounding at exactly 7.
        EXPECT_GE(kStartSpeed * level.Value(), 4.0f);
        EXPECT_LE(kStartSpeed * level.Value(), 7.0f + 1e-4f);
        EXPECT_GT(level.Value(), lastSpeed);
        lastSpeed = level.Value();
    }
    // An upper limit for the first level too, which must take less than 10.
    float lastTakeTime = 10;
    for (const StatLevelDef& level : player.GetStat(StatId::Strength).Levels()) {
        EXPECT_GT(level.Value(), 0.0f);
        EXPECT_LT(level.Value(), lastTakeTime) << "take times fall with each level";
        lastTakeTime = level.Value();
    }
}

TEST_F(ContentAssetsTest, TheProgressAssetListsEveryStatAndReadsTheStore) {
    // Stored before the items are first looked up. The number is an index into the levels, counted
    // from zero, so 2 selects the third entry.
    store->setInt("Gold", 500);
    store->setInt("Speed", 2);
    PersistentItems& items = PersistentItems::I(world);
    EXPECT_EQ(items.Gold().Value(), 500);
    for (StatId id : kAllStatIds) EXPECT_TRUE(items.HasImprovement(id)) << StatIdName(id);

    StatsModel model(world);
    EXPECT_EQ(model.GetCurrentLevel(StatId::Speed), 2);
    EXPECT_FLOAT_EQ(model.GetValue(StatId::Speed), 0.11f);
    EXPECT_TRUE(model.LevelUp(StatId::Capacity));
    // Nothing was stored for Capacity, so it starts at level 0 and the purchase charges the price
    // of the level reached, entry 1.
    EXPECT_EQ(items.Gold().Value(), 500 - DefsFacade::I(world).Player().GetStat(StatId::Capacity).Levels()[1].Price());
}

TEST_F(ContentAssetsTest, WithoutAContentLibraryTheLookupIsALoggedError) {
    engine::World bare;
    // Makes sure the world really has no library, since otherwise the lookup below would be
    // testing something else.
    ASSERT_EQ(engine::ContentLibrary::of(bare), nullptr);
    engine::log::Capture capture;
    EXPECT_THROW(DefsFacade::I(bare), engine::EmptyHandleError);
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "The world has no content library"));
}
