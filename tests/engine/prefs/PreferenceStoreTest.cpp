/*
 * Exercises PreferenceStore in ordinary use against real database files. Setters and deletions
 * change the store's memory, and commit carries them to the file, so many tests write through one
 * store and check through a second one or through plain SQL. Other tests cover the defaults given
 * for missing keys and other kinds, the creation of folders and table, the fallback to memory, and
 * the default path. Each test gets its own temporary folder from the fixture.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "tests/engine/prefs/StoreFileAccess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

using namespace engine;
using namespace std::string_literals;

namespace {

// Members are initialised in the order of declaration and path is built from folder, so folder has
// to stay first.
struct PreferenceStoreTest : ::testing::Test {
    TempFolder folder;
    std::string path = folder.file("prefs.db");
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. A null value unsets the variable, which is a different case from setting it to "".
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty old_ means the variable was not set before, so it is removed again rather than set
    // to an empty text.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object, as string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(PreferenceStoreTest, EveryKindSurvivesCommitAndReopen) {
    const std::int32_t ints[] = {0, -1, 42, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // Each float fits exactly into the 8-byte REAL that SQLite stores, so the test can demand
    // equality even for 0.1f and the smallest denormal.
    const float floats[] = {0.0f,
                            -2.5f,
                            0.1f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    // The quote would break SQL made by pasting texts together. The s suffix keeps the bytes after
    // the nul, where a plain literal would end at it.
    const std::string texts[] = {"", "Gold", "héllo ✓", "it's'; DROP TABLE prefs; --", "nul\0inside"s};
    {
        PreferenceStore store(path);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.setInt("int " + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) store.setFloat("float " + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) store.setString(texts[i], texts[i]);  // keys too
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(store.commit());
    }
    log::Capture capture;
    PreferenceStore reopened(path);
    EXPECT_EQ(capture.count(log::Level::Warn) + capture.count(log::Level::Error), 0u);
    // Added after reopened has loaded its values. A NULL under a known kind is not treated as
    // damage: the new store gives the default 7 for it.
    runSql(path, "INSERT INTO prefs VALUES ('null float', 'float', NULL)");  // one more row below
    EXPECT_EQ(PreferenceStore(path).getFloat("null float", 7.0f), 7.0f);
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(reopened.getInt("int " + std::to_string(i), 7), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(reopened.getFloat("float " + std::to_string(i), 7.0f), floats[i]);
    }
    for (const std::string& text : texts) EXPECT_EQ(reopened.getString(text, "default"), text);
    EXPECT_EQ(reopened.getFloat("nan", 7.0f), 7.0f);  // a NaN is refused: SQLite would store it as NULL
    // 5 ints, 6 floats, 5 texts and the NULL row make 17. The refused NaN must not have left a
    // row, or the count would be 18.
    const std::size_t rows = std::size(ints) + std::size(floats) + std::size(texts) + 1;
    EXPECT_EQ(querySql(path, "SELECT count(*) FROM prefs"), std::to_string(rows));
}

TEST_F(PreferenceStoreTest, ReadingAnotherKindOrAMissingKeyGivesTheDefault) {
    PreferenceStore store(path);
    store.setInt("Gold", 3);
    store.setFloat("Volume", 0.5f);
    store.setString("Name", "7");
    EXPECT_EQ(store.getFloat("Gold", 9.5f), 9.5f);
    EXPECT_EQ(store.getString("Gold", "none"), "none");
    EXPECT_EQ(store.getInt("Volume", -1), -1);
    // The text "7" is not parsed into a number; only the stored kind counts.
    EXPECT_EQ(store.getInt("Name", -1), -1);
    EXPECT_EQ(store.getInt("Missing", 12), 12);
    EXPECT_FALSE(store.hasKey("Missing"));

    store.setFloat("Gold", 1.25f);  // a set replaces the kind as well
    EXPECT_EQ(store.getInt("Gold", -1), -1);
    EXPECT_EQ(store.getFloat("Gold", 0.0f), 1.25f);
}

TEST_F(PreferenceStoreTest, ChangesAfterTheLastCommitAreNotOnDisk) {
    PreferenceStore store(path);
    store.setInt("Gold", 10);
    ASSERT_TRUE(store.commit());
    store.setInt("Gold", 20);
    store.setString("Extra", "x");
    // Deleting a key that does not exist must do no harm.
    store.deleteKey("Nothing");

    // Opened while the first store still holds uncommitted changes, so it sees the 10 from the
    // commit and not the 20.
    PreferenceStore other(path);
    EXPECT_EQ(other.getInt("Gold", 0), 10);
    EXPECT_FALSE(other.hasKey("Extra"));
    EXPECT_EQ(store.getInt("Gold", 0), 20);
}

TEST_F(PreferenceStoreTest, DeletedKeysLeaveTheFileOnCommit) {
    PreferenceStore store(path);
    store.setInt("Gold", 1);
    store.setInt("Speed", 2);
    store.setString("Name", "hero");
    ASSERT_TRUE(store.commit());

    store.deleteKey("Speed");
    EXPECT_FALSE(store.hasKey("Speed"));
    ASSERT_TRUE(store.commit());
    {
        PreferenceStore reopened(path);
        EXPECT_FALSE(reopened.hasKey("Speed"));
        EXPECT_EQ(reopened.getInt("Gold", 0), 1);
        EXPECT_EQ(reopened.getString("Name", ""), "hero");
    }

    store.deleteAll();
    EXPECT_FALSE(store.hasKey("Gold"));
    ASSERT_TRUE(store.commit());
    // "0" also shows that the table itself survives deleteAll, because querySql gives "" when the
    // table is gone.
    EXPECT_EQ(querySql(path, "SELECT count(*) FROM prefs"), "0");
}

TEST_F(PreferenceStoreTest, CreatesItsFoldersAndTheDocumentedTable) {
    const std::string nested = folder.file("a/b/prefs.db");
    // Neither a nor b exists yet. The checks below run without a commit, so construction alone
    // must create the folders, the file and the table.
    PreferenceStore store(nested);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.path(), nested);
    // SQLite keeps the text of the CREATE statement, so this compares the wording and not only the
    // columns.
    EXPECT_EQ(querySql(nested, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'"), PrefsFile::kCreateTable);
    EXPECT_EQ(querySql(nested, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), "1");
}

TEST_F(PreferenceStoreTest, AStoreWhoseFolderCannotBeMadeRunsInMemory) {
    // A regular file where a folder is needed makes creation fail whatever rights the test runs
    // with, which removing permissions would not do for root.
    writeBytes(folder.file("plain-file"), "not a folder");
    const std::string impossible = folder.file("plain-file/prefs.db");
    log::Capture capture;
    PreferenceStore store(impossible);
    EXPECT_TRUE(capture.contains(log::Level::Error, impossible));
    EXPECT_FALSE(store.persistent());
    store.setInt("Gold", 5);
    EXPECT_EQ(store.getInt("Gold", 0), 5);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(readBytes(folder.file("plain-file")), "not a folder");
}

TEST_F(PreferenceStoreTest, DefaultPathFollowsXdgDataHome) {
    // HOME is fixed for the whole test so that the fallback paths do not depend on the machine.
    ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* dataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/data/shopraid/prefs.db"},
        {nullptr, "/home/player/.local/share/shopraid/prefs.db"},
        {"", "/home/player/.local/share/shopraid/prefs.db"},
        {"relative/dir", "/home/player/.local/share/shopraid/prefs.db"},  // the XDG rules ignore relative paths
    };
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        // Streaming a null char pointer is not allowed, so the unset case prints a word instead.
        EXPECT_EQ(PreferenceStore::defaultPath("shopraid"), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

// Rows this run did not change keep the exact form another writer gave them.
TEST_F(PreferenceStoreTest, AValueNothingChangedIsNotRewritten) {
    // The 1 is stored as an integer although the kind is 'float', because the column has no type
    // that would convert it.
    runSql(path, std::string(PrefsFile::kCreateTable) + "; INSERT INTO prefs VALUES ('Volume', 'float', 1)");
    {
        PreferenceStore store(path);
        EXPECT_EQ(store.getFloat("Volume", 0), 1.0f);
        // Setting the value it already has must not count as a change. A rewrite would store a
        // REAL, and typeof below would say "real".
        store.setFloat("Volume", 1.0f);
        store.setInt("Gold", 3);
        ASSERT_TRUE(store.commit());
    }
    EXPECT_EQ(querySql(path, "SELECT typeof(value) FROM prefs WHERE key = 'Volume'"), "integer");
    EXPECT_EQ(querySql(path, "SELECT value FROM prefs WHERE key = 'Gold'"), "3");
}
