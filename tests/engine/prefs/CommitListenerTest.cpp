#include "engine/prefs/PreferenceStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace engine;

// The listener copies the file elsewhere (the browser's storage), so it must see each write complete on
// disk, and must not run when nothing was written.
TEST(PreferenceStoreCommitListener, RunsAfterEachWriteWithTheFileComplete) {
    TempFolder folder;
    const std::string path = folder.file("prefs.db");
    PreferenceStore store(path);
    int calls = 0;
    int goldOnDisk = -1;
    store.setCommitListener([&] {
        ++calls;
        goldOnDisk = PreferenceStore(path).getInt("Gold", -1);
    });
    store.setInt("Gold", 7);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(goldOnDisk, 7);
    store.setInt("Gold", 9);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(goldOnDisk, 9);

    EXPECT_TRUE(store.commit());
    EXPECT_EQ(calls, 2) << "a commit without changes writes nothing";

    store.setCommitListener({});
    store.setInt("Gold", 11);
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(calls, 2);
}

TEST(PreferenceStoreCommitListener, DoesNotRunWhenNothingReachesAFile) {
    PreferenceStore memory;
    int calls = 0;
    memory.setCommitListener([&] { ++calls; });
    memory.setInt("Gold", 1);
    EXPECT_FALSE(memory.commit());
    EXPECT_EQ(calls, 0);

    // Another program holds the file: the commit fails, and a copy taken now would be stale.
    TempFolder folder;
    const std::string path = folder.file("prefs.db");
    PreferenceStore store(path);
    store.setInt("Gold", 1);
    ASSERT_TRUE(store.commit());
    store.setCommitListener([&] { ++calls; });
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("Gold", 2);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(calls, 1);
}

// A record taken before the write (the crash trials' commit log) names the state the commit leaves,
// while the file still holds the one before; a commit with nothing to write announces nothing.
TEST(PreferenceStoreCommitListener, TheListenerBeforeSeesTheNewEntriesAndTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file("prefs.db");
    PreferenceStore store(path);
    store.setInt("Gold", 7);
    ASSERT_TRUE(store.commit());
    int calls = 0;
    int goldInMemory = -1;
    int goldOnDisk = -1;
    store.setBeforeCommitListener([&] {
        ++calls;
        goldInMemory = std::get<std::int32_t>(store.entries().at("Gold"));
        goldOnDisk = PreferenceStore(path).getInt("Gold", -1);
    });
    store.setInt("Gold", 9);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(goldInMemory, 9);
    EXPECT_EQ(goldOnDisk, 7);
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(calls, 1);
}
