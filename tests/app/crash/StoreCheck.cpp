// store-check STORE LOG: exit 0 when the store passes PRAGMA integrity_check and holds the state of
// the last "done" line of LOG, or of an intent after it (LOG: the --commit-log of every run on STORE,
// see app/CommitLog.h). scripts/crash-trials runs it after each kill.

#include "app/CommitLog.h"

#include <sqlite3.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The store's rows as the commit log describes entries; "unreadable" in `verdict` when it cannot be read.
std::string storedState(sqlite3* db, std::string& verdict) {
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &row, nullptr);
    verdict = row && sqlite3_step(row) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(row, 0))
                                                     : "unreadable";
    sqlite3_finalize(row);
    engine::PrefEntries entries;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &row, nullptr);
    while (row && sqlite3_step(row) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        if (kind == "int") {
            entries[key] = static_cast<std::int32_t>(sqlite3_column_int(row, 2));
        } else if (kind == "float") {
            entries[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else {
            entries[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)));
        }
    }
    sqlite3_finalize(row);
    return CommitLog::describe(entries);
}

int check(const std::string& path, const std::string& logPath) {
    // The states the store may hold: the last one committed, and any whose commit was under way.
    std::vector<std::string> allowed{""};
    std::ifstream log(logPath);
    std::string line;
    long done = 0;
    while (std::getline(log, line)) {
        std::istringstream words(line);
        std::string word;
        long n = 0;
        words >> word >> n;
        if (word == "intent") {
            std::string entries;
            std::getline(words >> std::ws, entries);
            allowed.push_back(entries);
        } else if (word == "done") {
            allowed.erase(allowed.begin(), allowed.end() - 1);
            ++done;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::printf("the store cannot be opened\n");
        sqlite3_close(db);
        return 1;
    }
    std::string verdict;
    const std::string stored = storedState(db, verdict);
    sqlite3_close(db);
    if (verdict != "ok") {
        std::printf("integrity check: %s\n", verdict.c_str());
        return 1;
    }
    for (const std::string& state : allowed) {
        if (state == stored) return 0;
    }
    std::printf("the store holds %s; committed last (%ld commits in all): %s\n", stored.c_str(), done,
                done > 0 ? allowed.front().c_str() : "(nothing)");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store-check STORE LOG\n");
        return 2;
    }
    try {
        return check(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::printf("the check failed: %s\n", error.what());
        return 1;
    }
}
