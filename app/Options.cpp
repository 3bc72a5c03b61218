/*
 * Turns the command line into Options in two steps. CLI11 splits the arguments and writes paths,
 * names and flags straight into the result, while numbers, the screen size and the log level
 * arrive as text and are checked afterwards by the strict parsers here. The first bad value ends
 * the parse with status 2, and by then `options` may be partly filled, so it is only fit for use
 * when nothing is returned.
 */
#include "app/Options.h"

#include "engine/io/CharConv.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// The one form every number on the command line takes: decimal digits, and for seconds one '.' with
// digits after it. No sign, no spaces, no hex, no exponent, nothing after the number.
bool isPlainDecimal(std::string_view text, bool fraction) {
    // Without a dot, substr(0, npos) takes the whole text. For whole numbers the dot is not looked
    // for, so "1.5" fails the digit test below.
    const std::size_t dot = fraction ? text.find('.') : std::string_view::npos;
    const std::string_view whole = text.substr(0, dot);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (dot == std::string_view::npos) return true;
    // Only the first dot splits the text: "1.2.3" leaves "2.3" here and is refused for its second
    // dot, and "5." is refused for its empty part.
    const std::string_view part = text.substr(dot + 1);
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number in plain decimal within [low, high].
bool parseWhole(std::string_view text, std::uint64_t low, std::uint64_t high, std::uint64_t& out) {
    if (!isPlainDecimal(text, false)) return false;
    // Digits alone can still be too large: 18446744073709551616 gives a range error and leaves
    // `out` unwritten, so the error is tested before the bounds.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

bool parsePositiveSeconds(const std::string& text, double& out) {
    if (!isPlainDecimal(text, true)) return false;
    const auto [end, error] = engine::fromChars(text.data(), text.data() + text.size(), out);
    // "0" and "0.0" pass the digit test, so zero has to be refused here.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0;
}

// "540x960" → (540, 960); false unless both sides are whole numbers from 16 to 16384.
bool parseScreen(const std::string& text, engine::Vec2& out) {
    // Only a small "x" separates the sides. "540x960x2" leaves "960x2" for the height, which is
    // not all digits, and "x960" has an empty width; both are refused.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    const std::string_view view(text);
    if (!parseWhole(view.substr(0, cross), 16, 16384, width)) return false;
    if (!parseWhole(view.substr(cross + 1), 16, 16384, height)) return false;
    out = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// Gives back the exit status, so a caller can print the message and leave in one statement.
int refuse(const char* flag, const char* expected, const std::string& got) {
    std::fprintf(stderr, "%s: expected %s, got \"%s\"\n", flag, expected, got.c_str());
    return 2;
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Shop Raid: kick the racks, carry the loot, dodge the guards."};
    // The default takes the same path through parseScreen as a given value, so options.screen is
    // written on each successful parse.
    std::string screen = "540x960";
    std::string logLevel = "info";
    // Numbers are bound as strings so that isPlainDecimal decides which forms are accepted, not
    // the library's own conversion.
    std::string seconds;
    std::string frames;
    std::string seed;
    std::string levels;

    cli.add_flag("--headless", options.headless, "No window and no GL; fixed 1/60 s frames, as fast as possible");
    auto* secondsOption = cli.add_option("--seconds", seconds, "Stop after S seconds of game time");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random numbers (default 1)");
    cli.add_option("--prefs", options.prefsPath, "Preference store file");
    cli.add_option("--content", options.contentDir, "Data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.scene, "Start in the named scene instead of the first one");
    cli.add_option("--report", options.reportPath, "Write a JSON report to PATH on exit");
    cli.add_option("--input-script", options.inputScript, "Replay timed pointer and key events from PATH")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshotPath, "Windowed: save the last frame as PNG to PATH");
    cli.add_option("--record", options.recordPath,
                   "Write every pointer and key event, the frame lengths and the start to PATH for a replay");
    cli.add_option("--commit-log", options.commitLogPath,
                   "Append a line to PATH before and after each commit of the store (for crash trials)");
    cli.add_flag("--check-physics", options.checkPhysics,
                 "Log an error for a body that is not a number or below the floor, or a ragdoll joint apart");
    cli.add_flag("--autoplay", options.autoplay, "The built-in player plays the levels");
    auto* levelsOption = cli.add_option("--levels", levels, "Stop after K completed levels");
    cli.add_option("--screen", screen, "Screen size in pixels, WxH");
    cli.add_option("--log-level", logLevel, "trace, debug, info, warn or error");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // exit() prints the help or the error message. Its status is 0 for --help; the library's
        // various error codes all become 2, the same status refuse() gives.
        const int status = cli.exit(error);
        return status == 0 ? 0 : 2;
    }
    if (!parseScreen(screen, options.screen)) {
        return refuse("--screen", "WxH with whole numbers from 16 to 16384", screen);
    }
    if (!engine::log::parseLevel(logLevel, options.logLevel)) {
        return refuse("--log-level", "trace, debug, info, warn or error", logLevel);
    }
    // This needs both options known, so it comes after the parse and holds in whichever order they
    // were given.
    if (options.headless && !options.screenshotPath.empty()) {
        std::fprintf(stderr, "--screenshot needs a window; it cannot be used with --headless\n");
        return 2;
    }
    // Tests whether the option was given, not whether its text is filled: an empty value is
    // refused below, and an absent option leaves the optional unset.
    if (*secondsOption) {
        double value = 0;
        if (!parsePositiveSeconds(seconds, value)) return refuse("--seconds", "a number of seconds above 0", seconds);
        options.seconds = value;
    }
    if (*framesOption) {
        std::uint64_t value = 0;
        if (!parseWhole(frames, 1, UINT64_MAX, value)) return refuse("--frames", "a whole number from 1", frames);
        options.frames = value;
    }
    // Zero is a valid seed. Without the option the parser is not called and the default in Options
    // stays.
    if (*seedOption && !parseWhole(seed, 0, UINT64_MAX, options.seed)) {
        return refuse("--seed", "a whole number from 0 to 18446744073709551615", seed);
    }
    if (*levelsOption) {
        std::uint64_t value = 0;
        if (!parseWhole(levels, 1, 100000, value)) {
            return refuse("--levels", "a whole number from 1 to 100000", levels);
        }
        // The upper bound of 100000 keeps this cast within the range of int.
        options.levels = static_cast<int>(value);
    }
    return std::nullopt;
}
