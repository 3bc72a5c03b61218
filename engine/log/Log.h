#pragma once

#include <spdlog/spdlog.h>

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

spdlog::logger& logger();

template <class... Args> void trace(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().trace(fmt, std::forward<Args>(args)...);
}
template <class... Args> void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().debug(fmt, std::forward<Args>(args)...);
}
template <class... Args> void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().info(fmt, std::forward<Args>(args)...);
}
template <class... Args> void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().warn(fmt, std::forward<Args>(args)...);
}
template <class... Args> void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().error(fmt, std::forward<Args>(args)...);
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
