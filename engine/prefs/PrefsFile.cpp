#include "engine/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// A lock held by another process for longer than this makes the file unreadable.
constexpr int kBusyTimeoutMs = 1000;

Statement prepare(sqlite3* db, const char* sql, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) problem = sqlite3_errmsg(db);
    return Statement(raw, &sqlite3_finalize);
}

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

}  // namespace

std::unique_ptr<PrefsFile> PrefsFile::open(const std::string& path, std::string& problem) {
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return std::unique_ptr<PrefsFile>(new PrefsFile(db));
}

PrefsFile::~PrefsFile() { sqlite3_close(db_); }

bool PrefsFile::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

bool PrefsFile::exec(const char* sql, std::string& problem) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = sqlite3_errmsg(db_);
    return false;
}

bool PrefsFile::load(PrefEntries& entries, std::string& problem) {
    // The commit point of a rollback journal is its deletion; EXTRA also syncs the folder after it,
    // so a commit that returned survives a kill and a power cut alike.
    if (!exec("PRAGMA journal_mode=DELETE", problem) || !exec("PRAGMA synchronous=EXTRA", problem)) return false;
    Statement check = prepare(db_, "PRAGMA quick_check", problem);
    if (!check) return false;
    if (sqlite3_step(check.get()) != SQLITE_ROW) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    const std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") {
        problem = "integrity check failed: " + verdict;
        return false;
    }
    return checkSchema(problem) && readRows(entries, problem);
}

bool PrefsFile::checkSchema(std::string& problem) {
    Statement info =
        prepare(db_, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", problem);
    if (!info) return false;
    std::vector<Column> columns;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        columns.push_back({columnText(info.get(), 0), columnText(info.get(), 1), sqlite3_column_int(info.get(), 2),
                           sqlite3_column_int(info.get(), 3)});
    }
    if (columns.empty()) {
        Statement count = prepare(db_, "SELECT count(*) FROM sqlite_schema", problem);
        if (!count || sqlite3_step(count.get()) != SQLITE_ROW) {
            if (count) problem = sqlite3_errmsg(db_);
            return false;
        }
        if (sqlite3_column_int(count.get(), 0) != 0) {
            problem = "it holds tables but no prefs table";
            return false;
        }
        return exec(kCreateTable, problem);
    }
    const std::vector<Column> expected{{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};
    if (columns != expected) {
        problem = "its prefs table has the columns (" + describe(columns) +
                  ") instead of (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
        return false;
    }
    return true;
}

bool PrefsFile::readRows(PrefEntries& entries, std::string& problem) {
    Statement rows = prepare(db_, "SELECT key, kind, value FROM prefs", problem);
    if (!rows) return false;
    sqlite3_stmt* row = rows.get();
    int result;
    while ((result = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            problem = "a row has a key that is not a text";
            return false;
        }
        const std::string key = columnText(row, 0);
        const std::string kind = columnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                problem = "row '" + key + "' holds " + std::to_string(value) + ", which does not fit a 32-bit int";
                return false;
            }
            entries[key] = static_cast<std::int32_t>(value);
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            entries[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (kind == "float" && type == SQLITE_NULL) {
            entries[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        } else if (kind == "text" && type == SQLITE_TEXT) {
            entries[key] = columnText(row, 2);
        } else if (kind == "int" || kind == "float" || kind == "text") {
            problem = "row '" + key + "' of kind " + kind + " holds a value of another type";
            return false;
        } else {
            problem = "row '" + key + "' has the unknown kind '" + kind + "'";
            return false;
        }
    }
    if (result != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool PrefsFile::save(const PrefEntries& entries, std::string& problem) {
    auto fail = [&](std::string reason) {
        problem = std::move(reason);
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!exec("BEGIN IMMEDIATE", problem)) return false;
    if (!exec("DELETE FROM prefs", problem)) return fail(problem);
    Statement insert = prepare(db_, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", problem);
    if (!insert) return fail(problem);
    sqlite3_stmt* statement = insert.get();
    for (const auto& [key, value] : entries) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(statement, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(statement, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(statement, 2, "text", -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }
    if (!exec("COMMIT", problem)) return fail(problem);
    return true;
}

}  // namespace engine
