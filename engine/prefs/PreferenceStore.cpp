#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a database; a hot journal must travel with its file.
constexpr const char* sideFileSuffixes[] = {"-journal", "-wal", "-shm"};

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    return ".";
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
    const fs::path base = dataHome && fs::path(dataHome).is_absolute() ? fs::path(dataHome)
                                                                        : fs::path(homeFolder()) / ".local/share";
    return (base / folder / "prefs.db").string();
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) { openFile(); }

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::openFile() {
    std::error_code failure;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty() && (fs::create_directories(folder, failure), failure)) {
        log::error("Preference store {}: cannot create the folder {} ({}); preferences stay in memory", path_,
                   folder.string(), failure.message());
        return;
    }
    std::string problem;
    file_ = PrefsFile::open(path_, problem);
    if (!file_) {
        log::error("Preference store {} cannot be opened ({}); preferences stay in memory", path_, problem);
        return;
    }
    if (!file_->load(entries_, problem)) {
        file_.reset();
        entries_.clear();
        std::string movedTo;
        if (!moveAside(movedTo)) return;
        log::warn("Preference store {} cannot be read ({}); moved it to {} and starting from defaults", path_,
                  problem, movedTo);
        file_ = PrefsFile::open(path_, problem);
        if (!file_ || !file_->load(entries_, problem)) {
            file_.reset();
            log::error("Preference store {}: cannot create a fresh file ({}); preferences stay in memory", path_,
                       problem);
            return;
        }
    }
    if (file_->readOnly()) {
        file_.reset();
        log::error("Preference store {} is read-only; changes stay in memory", path_);
    }
}

bool PreferenceStore::moveAside(std::string& movedTo) const {
    const std::string base = path_ + ".unreadable-" + timestamp();
    movedTo = base;
    for (int attempt = 1; fs::exists(movedTo); ++attempt) movedTo = base + "-" + std::to_string(attempt);
    std::error_code failure;
    fs::rename(path_, movedTo, failure);
    if (failure) {
        log::error("Preference store {} cannot be read and cannot be moved to {} ({}); preferences stay in memory",
                   path_, movedTo, failure.message());
        return false;
    }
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

template <class T> T PreferenceStore::get(std::string_view key, T defaultValue) const {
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

void PreferenceStore::set(std::string_view key, PrefValue value) {
    entries_.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

bool PreferenceStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
    if (const auto found = entries_.find(key); found != entries_.end()) entries_.erase(found);
}

void PreferenceStore::deleteAll() { entries_.clear(); }

bool PreferenceStore::commit() {
    if (!file_) return false;
    std::string problem;
    if (file_->save(entries_, problem)) return true;
    log::error("Preference store {}: commit failed ({}); the entries stay in memory", path_, problem);
    return false;
}

}  // namespace engine
