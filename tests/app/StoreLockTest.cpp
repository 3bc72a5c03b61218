#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A second process that takes the store with an exclusive lock and an uncommitted change, tells
// `ready` when it holds it, and commits when `go` says so; its exit status is 0 when the commit held.
pid_t holdStore(const std::string& path, int ready, int go) {
    const pid_t child = fork();
    if (child != 0) return child;
    sqlite3* db = nullptr;
    int status = sqlite3_open(path.c_str(), &db) == SQLITE_OK ? 0 : 3;
    if (status == 0 && sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs VALUES ('Held', 'int', 42)",
                                    nullptr, nullptr, nullptr) != SQLITE_OK) {
        status = 4;
    }
    char byte = 1;
    if (write(ready, &byte, 1) != 1) status = 5;
    if (read(go, &byte, 1) != 1) status = 6;
    if (status == 0 && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) status = 7;
    sqlite3_close(db);
    _exit(status);
}

std::string heldValue(const std::string& path) {
    sqlite3* db = nullptr;
    std::string value = "none";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Held'", -1, &row, nullptr);
        if (row && sqlite3_step(row) == SQLITE_ROW) value = std::to_string(sqlite3_column_int(row, 0));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

// Each case holds its store in a second process while the program runs on it.
class StoreLock : public ::testing::Test {
protected:
    ~StoreLock() override {
        for (int end : {ready_[0], ready_[1], go_[0], go_[1]}) {
            if (end >= 0) close(end);
        }
    }

    // Starts the holder on `store` and waits until it holds it.
    void hold(const std::string& store) {
        ASSERT_EQ(pipe(ready_), 0);
        ASSERT_EQ(pipe(go_), 0);
        holder_ = holdStore(store, ready_[1], go_[0]);
        char byte = 0;
        ASSERT_EQ(read(ready_[0], &byte, 1), 1);
    }

    // Lets the holder commit and waits for it to end.
    void release() {
        const char byte = 0;
        ASSERT_EQ(write(go_[1], &byte, 1), 1);
        int status = -1;
        ASSERT_EQ(waitpid(holder_, &status, 0), holder_);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder's commit failed: " << status;
    }

private:
    int ready_[2] = {-1, -1};
    int go_[2] = {-1, -1};
    pid_t holder_ = -1;
};

}  // namespace

TEST_F(StoreLock, AStoreHeldLongerThanTheGameWaitsIsLeftToItsHolder) {
    const std::string folder = scratchFolder("store-lock");
    const std::string store = folder + "/prefs.db";
    ASSERT_EQ(ProgramRun::start("--headless --frames 2 --prefs " + store).status, 0);

    ASSERT_NO_FATAL_FAILURE(hold(store));
    ASSERT_TRUE(fs::exists(store + "-journal"));

    const ProgramRun run = ProgramRun::start("--headless --frames 30 --prefs " + store);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("is busy"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(store));
    EXPECT_TRUE(fs::exists(store + "-journal"));
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    }

    ASSERT_NO_FATAL_FAILURE(release());
    EXPECT_EQ(heldValue(store), "42");
    EXPECT_FALSE(fs::exists(store + "-journal"));
}

// A run that must write (a replay starts from its own store) while the store stays held: the final
// commit fails, which is an error in the report and exit status 1, and the holder's commit still holds.
TEST_F(StoreLock, AFinalCommitThatCannotHappenIsAnErrorAndExitOne) {
    const std::string folder = scratchFolder("store-lock-commit");
    const std::string store = folder + "/prefs.db";
    ASSERT_EQ(ProgramRun::start("--headless --frames 2 --prefs " + store).status, 0);
    writeText(folder + "/replay.json", R"({"seed": 1, "scene": "sandbox", "screen": [540, 960],
        "prefs": {"Gold": {"int": 88}}, "frames": [[0.016666666666666666, 5]], "events": []})");

    ASSERT_NO_FATAL_FAILURE(hold(store));

    const ProgramRun run = ProgramRun::start("--headless --input-script " + folder + "/replay.json --prefs " + store +
                                             " --report " + folder + "/report.json");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("was not saved"), std::string::npos) << run.output;
    EXPECT_GE(readJson(folder + "/report.json")["log_errors"].get<int>(), 1);

    ASSERT_NO_FATAL_FAILURE(release());
    EXPECT_EQ(heldValue(store), "42");
}
