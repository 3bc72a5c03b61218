#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's saved preferences: text keys to ints, floats or texts, held in memory and written to an
// SQLite file by commit(). A commit writes only what this run changed onto what the file holds, so
// values the run never read or set stay as they are. Reading a key stored as another kind returns the
// default: getFloat on an int entry too, with no conversion, so a caller always gets back the kind it
// stored. See docs/prefs.md for which files the store takes, refuses or moves aside.
class PreferenceStore {
public:
    // Whose file the path names: the game's own default location, or one the user chose.
    enum class PathOwner { User, Game };

    // $XDG_DATA_HOME/FOLDER/prefs.db, else ~/.local/share/FOLDER/prefs.db; the folder is the
    // game's own name for its data (content/project.json names it).
    static std::string defaultPath(std::string_view folder);

    // A store that lives in memory only; commit() writes nothing.
    PreferenceStore();
    // Opens or creates the file and its folders and reads every entry. A damaged store is moved aside
    // to "<path>.unreadable-<time>" and a fresh one takes its place; a file that is not a store is
    // refused (see refusal()) unless the game owns the path; a busy one is read again at the next
    // commit. Each case is logged; a store that reaches no file runs in memory.
    explicit PreferenceStore(std::string path, PathOwner owner = PathOwner::User);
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

    // Writes this run's changes onto what the file holds, in one transaction, durable when it returns.
    // False when nothing reached a file
    // (a memory store, or a failed write, which is logged and leaves the entries in memory).
    // Before the file could be read (it was busy), a commit first tries to read it, and fails while
    // it stays busy. Without changes it writes nothing and returns true.
    bool commit();

    // Runs after every commit that wrote the file, once it is complete on disk (the browser copies it
    // into its own storage then); an empty function removes it.
    void setCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
    // Runs just before a commit writes the file, while entries() holds what the commit is to leave.
    void setBeforeCommitListener(std::function<void()> listener) { beforeCommitListener_ = std::move(listener); }

    // Why the file was refused (it is not this game's store and the user named it); empty otherwise.
    // A refused file is never touched: the store runs in memory.
    const std::string& refusal() const { return refusal_; }

    // Every entry held now, in key order.
    const PrefEntries& entries() const { return entries_; }
    // The file's path; empty for a store made in memory.
    const std::string& path() const { return path_; }
    // Whether commits reach a file.
    bool persistent() const { return file_ != nullptr; }

private:
    void openFile();
    void refuseOrMoveAside(const std::string& problem);
    void startFresh(const std::string& problem);
    bool moveAside(std::string& movedTo) const;
    bool readLater();
    template <class T>
    T get(std::string_view key, T defaultValue) const;
    void set(std::string_view key, PrefValue value);

    std::string path_;
    PathOwner owner_ = PathOwner::User;
    PrefEntries entries_;
    PrefChanges changes_;
    std::unique_ptr<PrefsFile> file_;
    bool read_ = false;
    std::function<void()> commitListener_;
    std::function<void()> beforeCommitListener_;
    std::string refusal_;
};

}  // namespace engine
