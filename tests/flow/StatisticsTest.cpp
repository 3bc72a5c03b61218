/*
 * Checks that the player's progress is kept in whichever preference store the world provides: its
 * defaults, its keys, and the flag stored as an integer. Each test works on its own database file,
 * so nothing saved by one reaches another.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "flow/Statistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using game::Statistics;

namespace {

// A file-backed store set as the current one, in a fresh folder removed afterwards.
class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "statistics-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        path = folder + "/prefs.db";
        store = std::make_unique<engine::PreferenceStore>(path);
        world.provide(store.get());
    }
    void TearDown() override {
        // The world lets go of the store before it is destroyed, so it is never left with a
        // dangling pointer. The folder goes last, after the store that uses it.
        world.provide<engine::PreferenceStore>(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    std::string path;
    std::unique_ptr<engine::PreferenceStore> store;
    engine::World world;
};

}  // namespace

TEST_F(StatisticsTest, DefaultsWhenNothingIsStored) {
    EXPECT_EQ(Statistics::PlayerLevel(world), 1);
    EXPECT_EQ(Statistics::CurrentLevelIndex(world), 0);
    EXPECT_FALSE(Statistics::AllLevelsCompleted(world));
}

TEST_F(StatisticsTest, EveryWriteIsCommittedAtOnceUnderItsKey) {
    Statistics::SetPlayerLevel(world, 7);
    Statistics::SetCurrentLevelIndex(world, 3);
    Statistics::SetAllLevelsCompleted(world, true);

    // A second store on the same file sees only what was committed.
    engine::PreferenceStore reopened(path);
    // The fallback of -1 differs from each value written, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(reopened.getInt("Level", -1), 7);
    EXPECT_EQ(reopened.getInt("CurrentLevelNumber", -1), 3);
    EXPECT_EQ(reopened.getInt("AllLevelsCompleted", -1), 1);

    Statistics::SetAllLevelsCompleted(world, false);
    EXPECT_EQ(engine::PreferenceStore(path).getInt("AllLevelsCompleted", -1), 0);
}

TEST_F(StatisticsTest, AllLevelsCompletedReadsTrueOnlyForAStoredOne) {
    const struct {
        int stored;
        bool reads;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // Written straight to the store, because the setter takes a bool and could not ask for 2
        // or -1. Both read false: the flag must equal 1, not merely differ from zero.
        store->setInt("AllLevelsCompleted", c.stored);
        EXPECT_EQ(Statistics::AllLevelsCompleted(world), c.reads) << "stored " << c.stored;
    }
}
