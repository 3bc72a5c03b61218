#pragma once

#include "engine/prefs/PrefValue.h"

#include <memory>
#include <string>

struct sqlite3;

namespace engine {

// One SQLite connection to a store file: checks and reads its single table, writes it back whole.
// Rollback journal with synchronous=EXTRA, so every commit is on the disk when it returns.
class PrefsFile {
public:
    // Opens or creates the file; nullptr and the reason when SQLite cannot open it.
    static std::unique_ptr<PrefsFile> open(const std::string& path, std::string& problem);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Checks the file and reads every row, creating the table in an empty file.
    // False and the reason when the file is not a store this code can trust.
    bool load(PrefEntries& entries, std::string& problem);
    // Replaces the table's rows with the entries in one transaction; false and the reason on failure.
    bool save(const PrefEntries& entries, std::string& problem);
    bool readOnly() const;

    static constexpr const char* kCreateTable =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', "
        "'text')), value)";

private:
    explicit PrefsFile(sqlite3* db) : db_(db) {}
    bool exec(const char* sql, std::string& problem);
    bool checkSchema(std::string& problem);
    bool readRows(PrefEntries& entries, std::string& problem);

    sqlite3* db_;
};

}  // namespace engine
