/*
 * Checks which store Prefs::of returns for a world: the one provided to it, or a memory store of
 * that world's own when there is none.
 */
#include "engine/prefs/Prefs.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Prefs, WithoutAStoreEachWorldHasAMemoryStoreThatWarnsOnce) {
    World first;
    World second;
    log::Capture capture;
    Prefs::of(first).setInt("Gold", 4);
    EXPECT_EQ(Prefs::of(first).getInt("Gold", 0), 4);
    EXPECT_FALSE(Prefs::of(first).persistent());
    EXPECT_FALSE(Prefs::of(first).commit());
    EXPECT_EQ(capture.count(log::Level::Warn), 1u);

    EXPECT_EQ(Prefs::of(second).getInt("Gold", 0), 0) << "the other world's stand-in is its own";
    EXPECT_EQ(capture.count(log::Level::Warn), 2u);
}

TEST(Prefs, ServesTheProvidedStoreUntilItIsWithdrawn) {
    TempFolder folder;
    // Declared before the worlds and so destroyed after them, which keeps the provided pointer
    // valid for as long as they live.
    PreferenceStore store(folder.file("prefs.db"));
    World world;
    World other;
    world.provide(&store);
    log::Capture capture;
    EXPECT_EQ(&Prefs::of(world), &store);
    Prefs::of(world).setInt("Level", 3);
    EXPECT_EQ(store.getInt("Level", 0), 3);
    EXPECT_EQ(capture.count(log::Level::Warn), 0u);
    EXPECT_NE(&Prefs::of(other), &store);

    world.provide<PreferenceStore>(nullptr);
    EXPECT_NE(&Prefs::of(world), &store);
}
