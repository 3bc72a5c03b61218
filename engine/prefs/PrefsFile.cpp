/*
 * Keeps preferences as rows of one prefs table in an SQLite database. load() sets up the
 * connection, checks pages and schema, creates the table in an empty database and reads the rows;
 * it comes before commit(), which needs the table and the settings. commit() rereads the rows,
 * writes the changes in one transaction and returns the merged result. The steps report a
 * PrefsFileState, where Read means success even for a write, and the first other state ends the
 * sequence.
 */
#include "engine/prefs/PrefsFile.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <limits>
#include <vector>

namespace engine {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw, &sqlite3_finalize);
}

// The byte count is asked for after the text, since fetching the text may convert the value;
// passing it keeps zero bytes inside the string. NULL becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

struct Column {
    std::string name;
    std::string type;
    int notNull;
    int primaryKey;
    bool operator==(const Column&) const = default;
};

std::string describe(const std::vector<Column>& columns) {
    std::string text;
    for (const Column& column : columns) {
        if (!text.empty()) text += ", ";
        text += column.name + (column.type.empty() ? "" : " " + column.type);
    }
    return text;
}

// Locks and I/O hiccups pass; corrupt pages and files that are no database do not.
bool isTransient(int code) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_FULL: return true;
        default: return false;
    }
}

// Binds the kind (?2) and the value (?3) of one row.
void bindValue(sqlite3_stmt* statement, const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(statement, 3, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, "text", -1, SQLITE_STATIC);
        // SQLITE_STATIC makes no copy, so the value must outlive the step; the changes passed to
        // commit() do.
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

void rollback(sqlite3* db) {
    // Some errors make SQLite roll back by itself; autocommit is 0 only while a transaction is
    // still open.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<PrefsFile> PrefsFile::open(const std::string& path, std::string& problem) {
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It carries the message,
        // so that is copied before the close; closing null does nothing.
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return std::unique_ptr<PrefsFile>(new PrefsFile(db));
}

// sqlite3_close refuses while statements are open; each one here is a local of the method that
// prepared it, so none is left.
PrefsFile::~PrefsFile() { sqlite3_close(db_); }

// Opening for read and write may still yield a read-only connection when the file is
// write-protected.
bool PrefsFile::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

// Reads the connection's last error, so call it before other work on db_ replaces that. A passing
// cause gives Busy, which lets the caller try again; the rest give Damaged.
PrefsFileState PrefsFile::failure(std::string& problem) const {
    problem = sqlite3_errmsg(db_);
    return isTransient(sqlite3_extended_errcode(db_)) ? PrefsFileState::Busy : PrefsFileState::Damaged;
}

PrefsFileState PrefsFile::exec(const char* sql, std::string& problem) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return PrefsFileState::Read;
    return failure(problem);
}

PrefsFileState PrefsFile::load(PrefEntries& entries, std::string& problem) {
    // The commit point of a rollback journal is its deletion; EXTRA also syncs the folder after it,
    // so a commit that returned survives a kill and a power cut alike.
    for (const char* setting : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=EXTRA"}) {
        if (PrefsFileState state = exec(setting, problem); state != PrefsFileState::Read) return state;
    }
    Statement check = prepare(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return failure(problem);
    const std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") {
        problem = "integrity check failed: " + verdict;
        return PrefsFileState::Damaged;
    }
    if (PrefsFileState state = checkSchema(problem); state != PrefsFileState::Read) return state;
    PrefEntries read;
    if (PrefsFileState state = readRows(read, problem); state != PrefsFileState::Read) return state;
    entries = std::move(read);
    return PrefsFileState::Read;
}

PrefsFileState PrefsFile::checkSchema(std::string& problem) {
    // A missing table gives no rows here rather than an error. upper() lets a type declared as
    // text match TEXT.
    Statement info =
        prepare(db_, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (!info) return failure(problem);
    std::vector<Column> columns;
    int result;
    while ((result = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.push_back({columnText(info.get(), 0), columnText(info.get(), 1), sqlite3_column_int(info.get(), 2),
                           sqlite3_column_int(info.get(), 3)});
    }
    if (result != SQLITE_DONE) return failure(problem);
    if (columns.empty()) {
        Statement count = prepare(db_, "SELECT count(*) FROM sqlite_schema");
        if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return failure(problem);
        // Zero means a new or empty database, which gets the table; one object of any sort makes
        // it foreign.
        if (sqlite3_column_int(count.get(), 0) != 0) {
            problem = "it is an SQLite database of another program (it has tables but no prefs table)";
            return PrefsFileState::Foreign;
        }
        return exec(kCreateTable, problem);
    }
    // SQLite reports notnull 0 for a key declared just TEXT PRIMARY KEY; value has no type because
    // it holds each kind.
    const std::vector<Column> expected{{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};
    if (columns != expected) {
        problem = "it is an SQLite database of another program (its prefs table has the columns (" + describe(columns) +
                  ") instead of (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value))";
        return PrefsFileState::Foreign;
    }
    return PrefsFileState::Read;
}

PrefsFileState PrefsFile::readRows(PrefEntries& entries, std::string& problem) {
    Statement rows = prepare(db_, "SELECT key, kind, value FROM prefs");
    if (!rows) return failure(problem);
    sqlite3_stmt* row = rows.get();
    int result;
    while ((result = sqlite3_step(row)) == SQLITE_ROW) {
        // SQLite permits NULL in a TEXT primary key, and blobs too, so the type needs checking.
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            problem = "a row has a key that is not a text";
            return PrefsFileState::Damaged;
        }
        const std::string key = columnText(row, 0);
        const std::string kind = columnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // 2147483648 is one past the largest 32-bit int: it is refused here, where the cast
            // below would turn it into a negative number.
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                problem = "row '" + key + "' holds " + std::to_string(value) + ", which does not fit a 32-bit int";
                return PrefsFileState::Damaged;
            }
            entries[key] = static_cast<std::int32_t>(value);
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            entries[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (kind == "float" && type == SQLITE_NULL) {
            // SQLite turns a NaN into NULL; such a row means no number, so the key reads as missing.
            entries.erase(key);
        } else if (kind == "text" && type == SQLITE_TEXT) {
            entries[key] = columnText(row, 2);
        } else if (kind == "int" || kind == "float" || kind == "text") {
            problem = fmt::format("row '{}' of kind {} holds a value of another type", key, kind);
            return PrefsFileState::Damaged;
        } else {
            problem = fmt::format("row '{}' has the unknown kind '{}'", key, kind);
            return PrefsFileState::Damaged;
        }
    }
    // The loop also stops on an error, so only SQLITE_DONE proves that the rows are complete.
    if (result != SQLITE_DONE) return failure(problem);
    return PrefsFileState::Read;
}

PrefsFileState PrefsFile::commit(const PrefChanges& changes, PrefEntries& merged, std::string& problem) {
    // IMMEDIATE takes the write lock at once, so no other writer can change the rows between
    // reading them and COMMIT.
    if (PrefsFileState state = exec("BEGIN IMMEDIATE", problem); state != PrefsFileState::Read) return state;
    PrefEntries rows;
    PrefsFileState state = readRows(rows, problem);
    if (state == PrefsFileState::Read) state = writeChanges(changes, problem);
    if (state == PrefsFileState::Read) state = exec("COMMIT", problem);
    if (state != PrefsFileState::Read) {
        // A COMMIT that was busy leaves its transaction open; without this the next BEGIN would
        // fail. state and problem already hold the first error.
        rollback(db_);
        return state;
    }
    // Repeats on the map what writeChanges() did to the table, in the same order: a=1, b=2 with b
    // deleted and c set to 3 gives a=1, c=3.
    if (changes.cleared) rows.clear();
    for (const auto& [key, value] : changes.keys) {
        if (value) {
            rows.insert_or_assign(key, *value);
        } else {
            rows.erase(key);
        }
    }
    merged = std::move(rows);
    return PrefsFileState::Read;
}

PrefsFileState PrefsFile::writeChanges(const PrefChanges& changes, std::string& problem) {
    if (changes.cleared) {
        if (PrefsFileState state = exec("DELETE FROM prefs", problem); state != PrefsFileState::Read) return state;
    }
    Statement upsert = prepare(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement remove = prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove) return failure(problem);
    for (const auto& [key, value] : changes.keys) {
        sqlite3_stmt* statement = value ? upsert.get() : remove.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) bindValue(statement, *value);
        const int result = sqlite3_step(statement);
        // A statement must be reset before it can be bound again; clearing drops the pointers into
        // this key and value. The step's result was saved first for the test below.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (result != SQLITE_DONE) return failure(problem);
    }
    return PrefsFileState::Read;
}

}  // namespace engine
