#pragma once

#include "engine/prefs/PrefValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsFile;

// The game's saved preferences: text keys to ints, floats or texts, held in memory and written to an
// SQLite file by commit(). The memory is the truth; commit() makes the file hold exactly those entries.
// Reading a key stored as another kind returns the default: getFloat on an int entry too, with no
// conversion, so a caller always gets back the kind it stored.
class PreferenceStore {
public:
    // $XDG_DATA_HOME/shopraid/prefs.db, else ~/.local/share/shopraid/prefs.db.
    static std::string defaultPath();

    // A store that lives in memory only; commit() writes nothing.
    PreferenceStore();
    // Opens or creates the file and its folders and reads every entry. A file that cannot be read is
    // moved aside to "<path>.unreadable-<time>" and a fresh one takes its place; a file that cannot be
    // created leaves the store in memory. Both are logged.
    explicit PreferenceStore(std::string path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every entry in one transaction, durable when it returns. False when nothing reached a file
    // (a memory store, or a failed write, which is logged and leaves the entries in memory).
    bool commit();

    // Every entry held now, in key order.
    const PrefEntries& entries() const { return entries_; }
    // The file's path; empty for a store made in memory.
    const std::string& path() const { return path_; }
    // Whether commits reach a file.
    bool persistent() const { return file_ != nullptr; }

private:
    void openFile();
    bool moveAside(std::string& movedTo) const;
    template <class T> T get(std::string_view key, T defaultValue) const;
    void set(std::string_view key, PrefValue value);

    std::string path_;
    PrefEntries entries_;
    std::unique_ptr<PrefsFile> file_;
};

}  // namespace engine
