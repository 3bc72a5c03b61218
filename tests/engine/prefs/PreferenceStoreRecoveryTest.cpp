#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "tests/engine/prefs/StoreFileAccess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr const char* realTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')), value);";

std::vector<std::string> movedAside(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.unreadable-") && !name.ends_with("-journal")) found.push_back(entry.path());
    }
    return found;
}

void overwritePage(const std::string& path, std::size_t page, char filler) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(page * 4096));
    file << std::string(4096, filler);
}

struct UnreadableCase {
    const char* name;
    std::function<void(const std::string&)> make;
};

}  // namespace

TEST(PreferenceStoreRecovery, AnUnreadableFileIsMovedAsideAndTheStoreStartsFresh) {
    const UnreadableCase cases[] = {
        {"text file", [](const std::string& path) { writeBytes(path, std::string(3000, 'x') + " not SQLite\n"); }},
        {"wrong columns",
         [](const std::string& path) { runSql(path, "CREATE TABLE prefs (name TEXT, number INTEGER)"); }},
        {"other tables only",
         [](const std::string& path) { runSql(path, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1)"); }},
        {"unknown kind",
         [](const std::string& path) {
             runSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                          "INSERT INTO prefs VALUES ('Gold', 'bool', 1)");
         }},
        {"int holding a text",
         [](const std::string& path) {
             runSql(path, std::string(realTable) + "INSERT INTO prefs VALUES ('Gold', 'int', 'lots')");
         }},
        {"int beyond 32 bits",
         [](const std::string& path) {
             runSql(path, std::string(realTable) + "INSERT INTO prefs VALUES ('Gold', 'int', 4294967296)");
         }},
        {"corrupt table page",
         [](const std::string& path) {
             runSql(path, std::string(realTable) + "INSERT INTO prefs VALUES ('Gold', 'int', 12)");
             overwritePage(path, 1, '\xab');
         }},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("prefs.db");
        c.make(path);
        const std::string original = readBytes(path);

        log::Capture capture;
        PreferenceStore store(path);
        const std::vector<std::string> moved = movedAside(folder.file(""));
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(moved[0]), original);
        EXPECT_TRUE(capture.contains(log::Level::Warn, path));
        EXPECT_TRUE(capture.contains(log::Level::Warn, moved[0]));
        EXPECT_EQ(store.getInt("Gold", 7), 7);
        EXPECT_TRUE(store.persistent());

        store.setInt("Gold", 3);
        ASSERT_TRUE(store.commit());
        capture.clear();
        PreferenceStore reopened(path);
        EXPECT_EQ(capture.count(log::Level::Warn), 0u);
        EXPECT_EQ(reopened.getInt("Gold", 0), 3);
    }
}

TEST(PreferenceStoreRecovery, AFileLockedByAnotherWriterIsMovedAsideWithItsJournal) {
    TempFolder folder;
    const std::string path = folder.file("prefs.db");
    {
        PreferenceStore store(path);
        store.setInt("Gold", 5);
        ASSERT_TRUE(store.commit());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 6", nullptr, nullptr, nullptr),
              SQLITE_OK);

    log::Capture capture;
    PreferenceStore store(path);
    const std::vector<std::string> moved = movedAside(folder.file(""));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(capture.contains(log::Level::Warn, moved[0]));
    EXPECT_TRUE(std::filesystem::exists(moved[0] + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    EXPECT_EQ(store.getInt("Gold", 0), 0);
    sqlite3_close(holder);
}
