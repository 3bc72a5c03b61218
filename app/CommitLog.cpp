/*
 * Turns the store's two commit hooks into lines of a file: the constructor installs both
 * listeners, and the destructor removes them and closes the descriptor it owns. Both listeners
 * hold `this`, so the store has to outlive the log.
 */
#include "app/CommitLog.h"

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::unique_ptr<CommitLog> CommitLog::open(const std::string& path, engine::PreferenceStore& store,
                                           std::string& problem) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<CommitLog>(new CommitLog(descriptor, store));
}

CommitLog::CommitLog(int descriptor, engine::PreferenceStore& store) : descriptor_(descriptor), store_(store) {
    // The counter goes up here and not in the "done" listener, so both lines of one commit carry
    // the same number: "intent 1 ..." and then "done 1".
    store_.setBeforeCommitListener(
        [this] { append("intent " + std::to_string(++commits_) + " " + describe(store_.entries())); });
    store_.setCommitListener([this] { append("done " + std::to_string(commits_)); });
}

CommitLog::~CommitLog() {
    // The listeners go before the descriptor closes; a later commit would otherwise call into a
    // destroyed object.
    store_.setBeforeCommitListener({});
    store_.setCommitListener({});
    ::close(descriptor_);
}

std::string CommitLog::describe(const engine::PrefEntries& entries) {
    std::string text;
    for (const auto& [key, value] : entries) {
        text += key + "=";
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            text += std::to_string(*number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            char digits[32];
            // Nine significant digits tell any two floats apart: 0.1f becomes 0.100000001.
            std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(*real));
            text += digits;
        } else {
            text += std::get<std::string>(value);
        }
        text += ";";
    }
    return text;
}

// The record must hold even when the process dies on the next instruction: no buffer in between.
void CommitLog::append(const std::string& line) const {
    const std::string whole = line + "\n";
    if (::write(descriptor_, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size())) {
        engine::log::warn("the commit log could not be written ({})", std::strerror(errno));
    }
}
