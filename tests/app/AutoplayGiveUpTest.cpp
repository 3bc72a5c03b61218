/*
 * Runs the program headless on the sandbox scene with autoplay on, where no level gets completed,
 * and checks that the run ends itself at 300 s of game time with status 3 and gives the same
 * reason in its output and its JSON report.
 */
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

TEST(Autoplay, ALevelNotCompletedInTheTimeLimitEndsTheRunWithStatusThreeAndTheReason) {
    const std::string folder = scratchFolder("autoplay-give-up");
    const ProgramRun run = ProgramRun::start("--headless --autoplay --scene sandbox --levels 1 --prefs " + folder +
                                             "/prefs.db --report " + folder + "/report.json");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("autoplay: gave up: no level was completed within 300 s of game time"), std::string::npos)
        << run.output;
    const nlohmann::json report = readJson(folder + "/report.json");
    EXPECT_EQ(report["autoplay"]["gave_up"], true);
    EXPECT_EQ(report["autoplay"]["reason"], "no level was completed within 300 s of game time");
    EXPECT_NEAR(report["game_seconds"].get<double>(), 300.0, 0.1);
    EXPECT_EQ(report["levels"].size(), 0u);
}
