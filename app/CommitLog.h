#pragma once

#include "engine/prefs/PrefValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class PreferenceStore;
}

// Records each commit of the store in a file (--commit-log), for the crash trials: "intent N ENTRIES"
// just before commit N writes the file and "done N" once it is durable, where ENTRIES is every entry
// as "key=value;" in key order. A run killed at any moment leaves what its store must hold: the state
// of the last "done", or of the intent after it. Lines are appended, one write each, so several runs
// share one file and a kill never leaves half a line behind a finished one.
class CommitLog {
public:
    // Opens PATH for appending and listens to the store; null with `problem` set when it cannot be opened.
    static std::unique_ptr<CommitLog> open(const std::string& path, engine::PreferenceStore& store,
                                           std::string& problem);
    ~CommitLog();
    CommitLog(const CommitLog&) = delete;
    CommitLog& operator=(const CommitLog&) = delete;

    // The entries in the form of an intent line.
    static std::string describe(const engine::PrefEntries& entries);

private:
    CommitLog(int descriptor, engine::PreferenceStore& store);
    void append(const std::string& line) const;

    int descriptor_;
    engine::PreferenceStore& store_;
    std::uint64_t commits_ = 0;
};
