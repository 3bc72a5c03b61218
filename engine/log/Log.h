#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <vector>

// The game's log: info, warning and error lines through spdlog, with counters for the run report
// and a capture that tests read.
namespace engine::log {

enum class Level { Trace, Debug, Info, Warn, Error };

// Parses "trace", "debug", "info", "warn" or "error"; false for anything else.
bool parseLevel(const std::string& text, Level& out);
void setLevel(Level level);

// Whether a line of that level reaches the console or a capture; the calls below skip formatting
// when it does not.
bool enabled(Level level);
// Writes one formatted line. Only the formatting front (fmt/core.h) is seen by the callers, so the
// logging library stays out of every file that logs.
void write(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void trace(fmt::format_string<Args...> format, Args&&... args) {
    if (enabled(Level::Trace)) write(Level::Trace, format, fmt::make_format_args(args...));
}
template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    if (enabled(Level::Debug)) write(Level::Debug, format, fmt::make_format_args(args...));
}
template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    if (enabled(Level::Info)) write(Level::Info, format, fmt::make_format_args(args...));
}
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    if (enabled(Level::Warn)) write(Level::Warn, format, fmt::make_format_args(args...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    if (enabled(Level::Error)) write(Level::Error, format, fmt::make_format_args(args...));
}

// Lines of warning and error level written since the start of the process.
std::uint64_t warningCount();
std::uint64_t errorCount();

// One captured log line.
struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it lives (tests assert on them). Captures nest.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(Level level, const std::string& text) const;
    std::size_t count(Level level) const;
    void clear() { lines_.clear(); }

private:
    friend class CaptureSink;
    std::vector<Line> lines_;
};

}  // namespace engine::log
