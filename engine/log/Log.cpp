/*
 * Sends lines through one spdlog logger to two sinks: a coloured console on stderr, and a sink
 * that counts warnings and errors and copies lines to the live captures. Filtering happens twice:
 * the logger's level drops a line before both sinks, then the console's level hides it from stderr
 * alone. A change to the chosen level or to the set of captures must be followed by applyLevels,
 * which sets both.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace engine::log {

namespace {

// Atomic because the sink adds to them under its mutex while the count functions read them without
// it.
std::atomic<std::uint64_t> warnings{0};
std::atomic<std::uint64_t> errors{0};
// Not owned: a Capture adds its address when built and takes it out when destroyed.
std::vector<Capture*> captures;
spdlog::level::level_enum consoleLevel = spdlog::level::info;
std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;

Level fromSpd(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace: return Level::Trace;
        case spdlog::level::debug: return Level::Debug;
        case spdlog::level::info: return Level::Info;
        case spdlog::level::warn: return Level::Warn;
        default: return Level::Error;
    }
}

spdlog::level::level_enum toSpd(Level level) {
    switch (level) {
        case Level::Trace: return spdlog::level::trace;
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warn: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

// Counts warnings and errors and hands every line to the live captures.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (msg.level == spdlog::level::warn) ++warnings;
        // `off` ranks above the error levels in spdlog, so it has to be excluded by name.
        if (msg.level >= spdlog::level::err && msg.level != spdlog::level::off) ++errors;
        if (captures.empty()) return;
        // The payload is a view of the bare message, without the console's "[info]" prefix; the
        // copy outlives the call.
        Line line{fromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())};
        for (Capture* capture : captures) capture->lines_.push_back(line);
    }
    void flush_() override {}
};

namespace {

spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> instance = [] {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("%^[%l]%$ %v");
        console->set_level(consoleLevel);
        auto counter = std::make_shared<CaptureSink>();
        auto made = std::make_shared<spdlog::logger>("shopraid", spdlog::sinks_init_list{console, counter});
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *instance;
}

}  // namespace

bool enabled(Level level) { return logger().should_log(toSpd(level)); }

void write(Level level, fmt::string_view format, fmt::format_args args) {
    fmt::memory_buffer text;  // lines that fit its inline storage do not allocate
    fmt::vformat_to(fmt::appender(text), format, args);
    // Passed as finished text, so braces inside it are not taken for placeholders again.
    logger().log(toSpd(level), spdlog::string_view_t(text.data(), text.size()));
}

bool parseLevel(const std::string& text, Level& out) {
    static const std::pair<const char*, Level> names[] = {
        {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
        {"warn", Level::Warn},   {"error", Level::Error},
    };
    for (const auto& [name, level] : names) {
        if (text == name) {
            out = level;
            return true;
        }
    }
    // `out` keeps its value here. The match is case-sensitive, so "Warn" fails.
    return false;
}

// The logger passes every line while a capture listens; the console shows only the chosen level.
static void applyLevels() {
    // logger() has to run first: its first call creates `console`, which the next line
    // dereferences.
    logger().set_level(captures.empty() ? consoleLevel : spdlog::level::trace);
    console->set_level(consoleLevel);
}

void setLevel(Level level) {
    consoleLevel = toSpd(level);
    applyLevels();
}

std::uint64_t warningCount() { return warnings.load(); }
std::uint64_t errorCount() { return errors.load(); }

Capture::Capture() {
    // Listed before applyLevels, which opens the logger to trace only if `captures` is not empty.
    captures.push_back(this);
    applyLevels();
}

Capture::~Capture() {
    // Found by address, so captures may end in any order; when the last one goes, applyLevels
    // restores the chosen level.
    captures.erase(std::find(captures.begin(), captures.end(), this));
    applyLevels();
}

bool Capture::contains(Level level, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

std::size_t Capture::count(Level level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
}

}  // namespace engine::log
