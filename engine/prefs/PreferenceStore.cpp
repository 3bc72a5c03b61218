/*
 * Holds preferences in memory and exchanges them with one SQLite file. Constructing with a path
 * inspects what lies there, then loads it, refuses it, moves it aside or goes on in memory.
 * Setters and deletions edit entries_ and note the same edit in changes_; commit() sends changes_
 * to the file and takes the merged rows back as entries_. A null file_ means nothing can be
 * written; a file_ with read_ still false holds rows not yet in entries_, which commit() must read
 * first.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a database; a hot journal must travel with its file.
constexpr const char* sideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// The first 16 bytes of every SQLite database file.
constexpr char sqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    return ".";
}

// What lies at a store's path before SQLite is let near it.
enum class PathKind { Missing, Special, Foreign, Candidate };

// Judges the path by its file type and first 16 bytes, changing nothing. The caller must pass an
// empty problem, since a text in it is what marks the path as Special.
PathKind inspect(const std::string& path, std::string& problem) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return PathKind::Missing;
        problem = std::string("it cannot be inspected (") + std::strerror(errno) + ")";
        return PathKind::Foreign;
    }
    if (S_ISDIR(info.st_mode))
        problem = "it is a folder";
    else if (S_ISFIFO(info.st_mode))
        problem = "it is a FIFO";
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        problem = "it is a device";
    else if (!S_ISREG(info.st_mode))
        problem = "it is not a regular file";
    if (!problem.empty()) return PathKind::Special;
    if (info.st_size == 0) return PathKind::Candidate;  // SQLite takes an empty file as an empty database
    // Special files have returned by now: opening a FIFO here could block until a writer appears.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
        return PathKind::Foreign;
    }
    char header[sizeof sqliteHeader] = {};
    const ssize_t got = ::read(descriptor, header, sizeof header);
    ::close(descriptor);
    // A short read counts as a mismatch: a 5-byte file gives got = 5, not 16, and is Foreign.
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, sqliteHeader, sizeof header) != 0) {
        problem = "it is not an SQLite database";
        return PathKind::Foreign;
    }
    return PathKind::Candidate;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string PreferenceStore::defaultPath(std::string_view folder) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an unset one: /data with the folder game gives
    // /data/game/prefs.db, while data falls back to the home folder.
    const fs::path base =
        dataHome && fs::path(dataHome).is_absolute() ? fs::path(dataHome) : fs::path(homeFolder()) / ".local/share";
    return (base / folder / "prefs.db").string();
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string path, PathOwner owner) : path_(std::move(path)), owner_(owner) {
    openFile();
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::openFile() {
    std::string problem;
    switch (inspect(path_, problem)) {
        case PathKind::Missing: {
            std::error_code failure;
            const fs::path folder = fs::path(path_).parent_path();
            // create_directories also returns false when the folder already exists, so the error
            // code is tested, not the result. A bare file name has no parent and skips this.
            if (!folder.empty() && (fs::create_directories(folder, failure), failure)) {
                log::error("Preference store {}: cannot create the folder {} ({}); preferences stay in memory", path_,
                           folder.string(), failure.message());
                return;
            }
            break;
        }
        case PathKind::Special:
            // Unlike a Foreign file, this is refused even at the game's own path and never moved
            // aside.
            refusal_ = "Preference store " + path_ + ": " + problem + ", not a store file; it is left as it is";
            log::error("{}", refusal_);
            return;
        case PathKind::Foreign: refuseOrMoveAside(problem); return;
        case PathKind::Candidate: break;
    }
    file_ = PrefsFile::open(path_, problem);
    if (!file_) {
        log::error("Preference store {} cannot be opened ({}); preferences stay in memory", path_, problem);
        return;
    }
    switch (file_->load(entries_, problem)) {
        case PrefsFileState::Read: read_ = true; break;
        // file_ is kept and read_ stays false, which is what makes commit() call readLater().
        case PrefsFileState::Busy:
            log::warn("Preference store {} is busy ({}); running in memory and reading it again at the next commit",
                      path_, problem);
            return;
        case PrefsFileState::Foreign: refuseOrMoveAside(problem); return;
        // Damage leads to a fresh file whoever owns the path; only the Foreign case asks owner_.
        case PrefsFileState::Damaged: startFresh(problem); return;
    }
    if (file_->readOnly()) {
        file_.reset();
        log::error("Preference store {} is read-only; changes stay in memory", path_);
    }
}

void PreferenceStore::refuseOrMoveAside(const std::string& problem) {
    file_.reset();
    entries_.clear();
    if (owner_ == PathOwner::Game) {
        startFresh(problem);
        return;
    }
    refusal_ = "Preference store " + path_ + ": " + problem + "; it is not this game's store and is left as it is";
    log::error("{}", refusal_);
}

void PreferenceStore::startFresh(const std::string& problem) {
    file_.reset();
    entries_.clear();
    std::string movedTo;
    if (!moveAside(movedTo)) return;
    log::warn("Preference store {} cannot be read ({}); moved it to {} and starting from defaults", path_, problem,
              movedTo);
    std::string failure;
    file_ = PrefsFile::open(path_, failure);
    if (!file_ || file_->load(entries_, failure) != PrefsFileState::Read) {
        file_.reset();
        log::error("Preference store {}: cannot create a fresh file ({}); preferences stay in memory", path_, failure);
        return;
    }
    read_ = true;
}

bool PreferenceStore::moveAside(std::string& movedTo) const {
    const std::string base = path_ + ".unreadable-" + timestamp();
    movedTo = base;
    // The rename would replace an existing target, so a second move within the same second takes
    // the suffix -1, a third -2.
    for (int attempt = 1; fs::exists(movedTo); ++attempt) movedTo = base + "-" + std::to_string(attempt);
    std::error_code failure;
    fs::rename(path_, movedTo, failure);
    if (failure) {
        log::error("Preference store {} cannot be read and cannot be moved to {} ({}); preferences stay in memory",
                   path_, movedTo, failure.message());
        return false;
    }
    // Each side file keeps its suffix after the new name, the pairing SQLite looks for. A failure
    // ends the move with false, so startFresh() opens no new database next to a leftover journal.
    for (const char* suffix : sideFileSuffixes) {
        if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, movedTo + suffix, failure);
        if (failure) {
            log::error("Preference store {}: cannot move {}{} beside {} ({})", path_, path_, suffix, movedTo,
                       failure.message());
            return false;
        }
    }
    return true;
}

template <class T>
T PreferenceStore::get(std::string_view key, T defaultValue) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return get(key, defaultValue);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const { return get(key, defaultValue); }

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return get(key, std::string(defaultValue));
}

// Comparing variants compares the kind too: int 1 over float 1 is a change and is stored. An edit
// goes to both maps, which commit() and readLater() rely on.
void PreferenceStore::set(std::string_view key, PrefValue value) {
    // Setting what a key already holds changes nothing, so the stored row stays exactly as it is.
    if (const auto found = entries_.find(key); found != entries_.end() && found->second == value) return;
    changes_.keys.insert_or_assign(std::string(key), value);
    entries_.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }

void PreferenceStore::setFloat(std::string_view key, float value) {
    // NaN never equals itself, so set() would see a change every time, and SQLite would store it
    // as NULL, which reads back as a missing key.
    if (std::isnan(value)) {
        log::error("Preference store: '{}' cannot hold NaN; it keeps its value", key);
        return;
    }
    set(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

bool PreferenceStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
    const auto found = entries_.find(key);
    // Before the file is read, it may hold the key even though memory does not.
    if (found == entries_.end() && read_) return;
    if (found != entries_.end()) entries_.erase(found);
    // An empty optional means delete. It replaces a pending set: setting a to 1 and then deleting
    // it leaves the single change a with no value.
    changes_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::deleteAll() {
    entries_.clear();
    // Earlier key changes are dropped, as the clear covers them; later ones collect on top of it.
    // Setting a, clearing, then setting b leaves cleared plus b.
    changes_ = PrefChanges{{}, true};
}

// Does at commit time the read that openFile() found busy; file_ must be set. Loading into a
// separate map leaves entries_ untouched when it fails.
bool PreferenceStore::readLater() {
    std::string problem;
    PrefEntries stored;
    switch (file_->load(stored, problem)) {
        case PrefsFileState::Read: break;
        case PrefsFileState::Busy:
            log::warn("Preference store {} is still busy ({}); the changes stay in memory", path_, problem);
            return false;
        case PrefsFileState::Foreign:
        case PrefsFileState::Damaged:
            file_.reset();
            log::error("Preference store {} changed into something unreadable ({}); preferences stay in memory", path_,
                       problem);
            return false;
    }
    // What the file holds comes in under this run's changes.
    if (!changes_.cleared) {
        // Keys this run changed win, deletions included: with a=1 and b=2 in the file, a set to 5
        // and b deleted, only a=5 remains.
        for (auto& [key, value] : stored) {
            if (!changes_.keys.contains(key)) entries_.emplace(key, std::move(value));
        }
    }
    read_ = true;
    log::info("Preference store {} is free again and read", path_);
    return true;
}

bool PreferenceStore::commit() {
    if (!file_) return false;
    // Nothing changed, nothing to lose: a busy file need not be read for that.
    if (changes_.keys.empty() && !changes_.cleared) return true;
    if (!read_ && !readLater()) return false;
    // Runs after the read, so the listener sees the file's rows too, and before changes_ is handed
    // over, so a value it sets is still part of this commit.
    if (beforeCommitListener_) beforeCommitListener_();
    std::string problem;
    PrefEntries merged;
    switch (file_->commit(changes_, merged, problem)) {
        case PrefsFileState::Read:
            // Takes in rows that others wrote since the last read. changes_ is emptied only on
            // success, so after a failure the next commit sends the same changes again.
            entries_ = std::move(merged);
            changes_ = PrefChanges{};
            if (commitListener_) commitListener_();
            return true;
        case PrefsFileState::Busy:
            log::warn("Preference store {} is busy ({}); the changes stay in memory for the next commit", path_,
                      problem);
            return false;
        case PrefsFileState::Foreign:
        case PrefsFileState::Damaged: break;
    }
    log::error("Preference store {}: commit failed ({}); the changes stay in memory", path_, problem);
    return false;
}

}  // namespace engine
