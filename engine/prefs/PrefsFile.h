#pragma once

#include "engine/prefs/PrefValue.h"

#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

// What opening or committing found in a store file.
enum class PrefsFileState {
    Read,     // the file is a store and every row was read
    Busy,     // another process holds a lock, or a transient I/O error: try again later
    Foreign,  // an SQLite file of another program (no prefs table of the game's schema)
    Damaged,  // the game's store, but corrupt or holding rows this code cannot trust
};

// The changes a run made since its last commit: a value per key, nothing for a deleted key. With
// `cleared`, every row goes before the changes apply.
struct PrefChanges {
    std::map<std::string, std::optional<PrefValue>, std::less<>> keys;
    bool cleared = false;
};

// One SQLite connection to a store file: checks and reads its single table and writes a run's
// changes onto what the file holds. Rollback journal with synchronous=EXTRA, so every commit is on
// the disk when it returns.
class PrefsFile {
public:
    // Opens or creates the file; nullptr and the reason when SQLite cannot open it.
    static std::unique_ptr<PrefsFile> open(const std::string& path, std::string& problem);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Checks the file and reads every row, creating the table in an empty file.
    PrefsFileState load(PrefEntries& entries, std::string& problem);
    // In one transaction: reads the rows as they are now, applies the changes to them and writes only
    // the changed rows. `merged` then holds the file's entries. Rows nobody changed stay byte for byte.
    PrefsFileState commit(const PrefChanges& changes, PrefEntries& merged, std::string& problem);
    bool readOnly() const;

    static constexpr const char* kCreateTable =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', "
        "'text')), value)";
    // How long a lock held by another process is waited for before the store gives up for now.
    static constexpr int kBusyTimeoutMs = 1000;

private:
    explicit PrefsFile(sqlite3* db) : db_(db) {}
    PrefsFileState failure(std::string& problem) const;
    PrefsFileState exec(const char* sql, std::string& problem);
    PrefsFileState checkSchema(std::string& problem);
    PrefsFileState readRows(PrefEntries& entries, std::string& problem);
    PrefsFileState writeChanges(const PrefChanges& changes, std::string& problem);

    sqlite3* db_;
};

}  // namespace engine
