#pragma once

#include "engine/log/Log.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of one run.
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 1;
    std::string prefsPath;
    std::string contentDir;
    std::string scene;
    std::string reportPath;
    std::string inputScript;
    std::string screenshotPath;
    std::string recordPath;
    std::string commitLogPath;
    bool checkPhysics = false;
    bool autoplay = false;
    std::optional<int> levels;
    engine::Vec2 screen{540, 960};
    engine::log::Level logLevel = engine::log::Level::Info;
};

// Parses the command line. Returns the exit status to leave with when the run must not go on
// (0 after --help, 2 after a bad argument, with the message printed), or nothing to go on.
std::optional<int> parseOptions(int argc, char** argv, Options& options);
