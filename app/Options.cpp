#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

// "540x960" → (540, 960); false unless both sides are whole numbers from 16 to 16384.
bool parseScreen(const std::string& text, engine::Vec2& out) {
    int width = 0;
    int height = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) return false;
    if (width < 16 || height < 16 || width > 16384 || height > 16384) return false;
    out = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Shop Raid: kick the racks, carry the loot, dodge the guards."};
    std::string screen = "540x960";
    std::string logLevel = "info";
    double seconds = 0;
    std::uint64_t frames = 0;

    cli.add_flag("--headless", options.headless, "No window and no GL; fixed 1/60 s frames, as fast as possible");
    auto* secondsOption = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                              ->check(CLI::PositiveNumber);
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    cli.add_option("--prefs", options.prefsPath, "Preference store file");
    cli.add_option("--content", options.contentDir, "Data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.scene, "Start in the named scene instead of the first one");
    cli.add_option("--report", options.reportPath, "Write a JSON report to PATH on exit");
    cli.add_option("--input-script", options.inputScript, "Replay timed pointer and key events from PATH")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshotPath, "Windowed: save the last frame as PNG to PATH");
    cli.add_option("--screen", screen, "Screen size in pixels, WxH");
    cli.add_option("--log-level", logLevel, "trace, debug, info, warn or error");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = cli.exit(error);
        return status == 0 ? 0 : 2;
    }
    if (!parseScreen(screen, options.screen)) {
        std::fprintf(stderr, "--screen: expected WxH with whole numbers from 16 to 16384, got \"%s\"\n",
                     screen.c_str());
        return 2;
    }
    if (!engine::log::parseLevel(logLevel, options.logLevel)) {
        std::fprintf(stderr, "--log-level: expected trace, debug, info, warn or error, got \"%s\"\n",
                     logLevel.c_str());
        return 2;
    }
    if (options.headless && !options.screenshotPath.empty()) {
        std::fprintf(stderr, "--screenshot needs a window; it cannot be used with --headless\n");
        return 2;
    }
    if (*secondsOption) options.seconds = seconds;
    if (*framesOption) options.frames = frames;
    return std::nullopt;
}
