/*
 * Starts the program with good and bad command lines and judges it from outside, by its exit
 * status, its output and the report it writes. Status 2 stands for a refused argument or input
 * script, with a message that names the culprit. The runs that should succeed check the help text
 * and the figures in the report.
 */
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

TEST(CommandLine, BadArgumentsExitWithStatusTwoAndSayWhy) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Several rows hold text that a lenient number parser would accept: a sign, an exponent, a hex
    // prefix, a leading blank or trailing characters. The long seed, about 1e20, is beyond the
    // largest 64-bit number, about 1.8e19.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--screen 540", "--screen"},
        {"--screen 10x10", "--screen"},
        {"--frames -3", "--frames"},
        {"--frames 0", "--frames: expected a whole number from 1"},
        {"--frames 1.5", "--frames"},
        {"--seconds abc", "--seconds"},
        {"--seconds nan", "--seconds: expected a number of seconds above 0"},
        {"--seconds ' 5'", "--seconds"},
        {"--seconds 1e3", "--seconds"},
        {"--frames +5", "--frames"},
        {"--frames 0x10", "--frames"},
        {"--screen 540x960x2", "--screen"},
        {"--seed -4", "--seed: expected a whole number"},
        {"--seed 99999999999999999999", "--seed"},
        {"--log-level loud", "--log-level"},
        {"--content /no/such/folder", "--content"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = ProgramRun::start(std::string("--headless ") + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // The message need only occur somewhere in the output, so other text around it does no
        // harm.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
    }
}

TEST(CommandLine, HelpListsTheOptionsAndExitsCleanly) {
    const ProgramRun run = ProgramRun::start("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* flag : {"--headless", "--seconds", "--frames", "--seed", "--prefs", "--report"}) {
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLine, ReportHoldsTheRunsFigures) {
    const std::string folder = scratchFolder("report");
    const ProgramRun run =
        ProgramRun::start("--headless --seconds 2 --prefs " + folder + "/prefs.db --report " + folder + "/report.json");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json report = readJson(folder + "/report.json");
    for (const char* key : {"levels_completed", "gold", "player_level", "level_index", "game_seconds", "frames",
                            "physics_steps", "wall_seconds", "slowest_frame_ms", "log_errors", "log_warnings"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    // Two seconds at 60 frames a second make 120 frames, while physics takes 50 steps a second and
    // so 100 steps.
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["physics_steps"], 100);
    // 120 frames of 1/60 s sum to 1.9999999999999978 in doubles; the report says 2.
    EXPECT_EQ(report["game_seconds"].get<double>(), 2.0);
}

TEST(CommandLine, MalformedInputScriptIsRefusedWithTheEntryNamed) {
    const std::string folder = scratchFolder("script");
    // The second event's time, 0.2, lies before the first one's 0.5. Entries count from 0, so the
    // message must name events[1].
    writeText(folder + "/script.json", R"({"events": [{"t": 0.5, "type": "press", "x": 1, "y": 2},
                                                     {"t": 0.2, "type": "release"}]})");
    const ProgramRun run = ProgramRun::start("--headless --frames 5 --prefs " + folder + "/prefs.db --input-script " +
                                             folder + "/script.json");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("events[1]"), std::string::npos) << run.output;
}
