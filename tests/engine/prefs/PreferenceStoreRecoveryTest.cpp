/*
 * Checks what a PreferenceStore does on opening a path whose content it cannot load. Foreign
 * content at a path the user named stays byte for byte and the store refuses it, while damaged
 * stores, and text or another database at the game's own path, are moved aside so that a new store
 * can take the place. Pipes and folders are refused for both owners, and a locked database stays
 * where it is until a later commit can merge with it. Each test prepares the path first and then
 * constructs the store, because the decision is already visible after construction.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "tests/engine/prefs/StoreFileAccess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// The CHECK limits kind to three words, but value has no declared type, so SQLite accepts a row
// such as kind 'int' with the value 'lots'. The damaged rows below rely on that.
constexpr const char* realTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')), value);";

// Only the prefix is matched, so the rest of the new name is free. A journal moved along with its
// database is skipped, which keeps one moved store counting as one entry.
std::vector<std::string> movedAside(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.unreadable-") && !name.ends_with("-journal")) found.push_back(entry.path());
    }
    return found;
}

// Pages count from 0 here and are taken as 4096 bytes, SQLite's default size, so page 1 covers
// bytes 4096 to 8191. Opening for both reading and writing keeps the rest of the file; writing
// alone would truncate it.
void overwritePage(const std::string& path, std::size_t page, char filler) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(page * 4096));
    file << std::string(4096, filler);
}

// What the store does with a file it cannot take as it is.
enum class Outcome { MovedAside, Refused };

struct BadFileCase {
    const char* name;
    std::function<void(const std::string&)> make;
    PreferenceStore::PathOwner owner;
    Outcome outcome;
};

void textFile(const std::string& path) { writeBytes(path, std::string(3000, 'x') + " not SQLite\n"); }
void otherTables(const std::string& path) { runSql(path, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1)"); }
// The table has the right name but not the key, kind and value columns, so a check of the name
// alone would take it for a store.
void wrongColumns(const std::string& path) { runSql(path, "CREATE TABLE prefs (name TEXT, number INTEGER)"); }

}  // namespace

TEST(PreferenceStoreRecovery, DamagedStoresMoveAsideAndOtherFilesAreLeftAlone) {
    using Owner = PreferenceStore::PathOwner;
    // The owner decides only for foreign content: the same text file is refused for User and moved
    // aside for Game. The last four cases hold a prefs table with the store's own columns, so they
    // count as damaged stores and move aside even at a path the user named.
    const BadFileCase cases[] = {
        {"text file the user named", textFile, Owner::User, Outcome::Refused},
        {"another program's database", otherTables, Owner::User, Outcome::Refused},
        {"a prefs table of another schema", wrongColumns, Owner::User, Outcome::Refused},
        {"text file at the game's own path", textFile, Owner::Game, Outcome::MovedAside},
        {"another database at the game's own path", otherTables, Owner::Game, Outcome::MovedAside},
        {"unknown kind",
         [](const std::string& path) {
             // This table leaves out the CHECK on kind, since with it SQLite would reject the
             // 'bool' row and there would be nothing to test.
             runSql(path,
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                    "INSERT INTO prefs VALUES ('Gold', 'bool', 1)");
         },
         Owner::User, Outcome::MovedAside},
        {"int holding a text",
         [](const std::string& path) {
             runSql(path, std::string(realTable) + "INSERT INTO prefs VALUES ('Gold', 'int', 'lots')");
         },
         Owner::User, Outcome::MovedAside},
        {"int beyond 32 bits",
         [](const std::string& path) {
             // 4294967296 is 2 to the power of 32. SQLite holds it as a 64-bit integer, but cut to
             // 32 bits it would read as 0, so the store must notice the range and not just
             // convert.
             runSql(path, std::string(realTable) + "INSERT INTO prefs VALUES ('Gold', 'int', 4294967296)");
         },
         Owner::User, Outcome::MovedAside},
        {"corrupt table page",
         [](const std::string& path) {
             runSql(path, std::string(realTable) + "INSERT INTO prefs VALUES ('Gold', 'int', 12)");
             // Page 0 holds the file header and the schema and stays intact, so the file still
             // looks like a store until its rows are read from the next page.
             overwritePage(path, 1, '\xab');
         },
         Owner::User, Outcome::MovedAside},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("prefs.db");
        c.make(path);
        // Read before the store is constructed, because construction may already move the file
        // away.
        const std::string original = readBytes(path);

        log::Capture capture;
        PreferenceStore store(path, c.owner);
        const std::vector<std::string> moved = movedAside(folder.file(""));
        if (c.outcome == Outcome::Refused) {
            EXPECT_TRUE(moved.empty());
            EXPECT_EQ(readBytes(path), original);
            EXPECT_NE(store.refusal().find(path), std::string::npos) << store.refusal();
            EXPECT_FALSE(store.persistent());
            // A refused store still takes values in memory, but its commit reports failure and
            // leaves the user's file untouched.
            store.setInt("Gold", 3);
            EXPECT_FALSE(store.commit());
            EXPECT_EQ(readBytes(path), original);
            continue;
        }
        // This has to stop the test on failure, since moved[0] is read next.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(moved[0]), original);
        EXPECT_TRUE(capture.contains(log::Level::Warn, moved[0]));
        EXPECT_TRUE(store.refusal().empty());
        // The replacement starts empty: nothing is salvaged, not even the readable parts, so the
        // default 7 comes back.
        EXPECT_EQ(store.getInt("Gold", 7), 7);
        store.setInt("Gold", 3);
        ASSERT_TRUE(store.commit());
        // Drops the warning about the move, so that the count below covers only the reopening.
        capture.clear();
        PreferenceStore reopened(path);
        EXPECT_EQ(capture.count(log::Level::Warn), 0u);
        EXPECT_EQ(reopened.getInt("Gold", 0), 3);
    }
}

TEST(PreferenceStoreRecovery, FilesThatAreNoFilesAreRefusedWherePathsComeFrom) {
    TempFolder folder;
    const std::string fifo = folder.file("prefs.fifo");
    // An ordinary read-only open of a FIFO waits for a writer, so a store that tried one would
    // hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("prefs.folder"));
    for (const std::string& path : {fifo, folder.file("prefs.folder")}) {
        // Both owners meet the same object in turn, which works only because a refusal leaves it
        // in place.
        for (PreferenceStore::PathOwner owner : {PreferenceStore::PathOwner::User, PreferenceStore::PathOwner::Game}) {
            SCOPED_TRACE(path);
            PreferenceStore store(path, owner);
            EXPECT_FALSE(store.refusal().empty());
            EXPECT_FALSE(store.persistent());
            EXPECT_TRUE(movedAside(folder.file("")).empty());
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("prefs.folder")));
}

TEST(PreferenceStoreRecovery, ABusyFileIsLeftAloneAndItsValuesMergeAtTheNextCommit) {
    TempFolder folder;
    const std::string path = folder.file("prefs.db");
    {
        PreferenceStore store(path);
        store.setInt("Gold", 5);
        store.setInt("Level", 1);
        ASSERT_TRUE(store.commit());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // The exclusive transaction keeps other connections out, and the pending update from 5 to 6
    // creates the rollback journal checked below.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 6 WHERE key = 'Gold'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    log::Capture capture;
    PreferenceStore store(path);
    EXPECT_TRUE(capture.contains(log::Level::Warn, "busy"));
    EXPECT_TRUE(movedAside(folder.file("")).empty());
    // The journal belongs to the holder's open transaction; without it an interrupted write could
    // not be rolled back.
    EXPECT_TRUE(std::filesystem::exists(path + "-journal"));
    // Busy is a passing state, so unlike a refused store this one still counts as persistent.
    EXPECT_TRUE(store.persistent());
    store.setInt("Level", 2);
    EXPECT_FALSE(store.commit());  // still held: nothing is written over what the file holds

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    ASSERT_TRUE(store.commit());
    // The commit merges by key: Gold was not set in this store, so the holder's 6 is taken in,
    // while Level was set to 2 here and replaces the 1 in the file.
    EXPECT_EQ(store.getInt("Gold", 0), 6);
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.getInt("Gold", 0), 6);
    EXPECT_EQ(reopened.getInt("Level", 0), 2);
}
