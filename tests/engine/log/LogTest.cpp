/*
 * Checks that logged lines are formatted, reach an active capture under their own level and raise
 * the matching counter, and that level names are parsed from text.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, CaptureSeesLinesAndCountersGrow) {
    // The counters may already hold messages from earlier tests in the same process, so only the
    // growth is compared.
    const auto errorsBefore = log::errorCount();
    const auto warningsBefore = log::warningCount();
    log::Capture capture;
    log::warn("careful {}", 1);
    log::error("broken {}", "thing");
    log::debug("detail");
    EXPECT_TRUE(capture.contains(log::Level::Warn, "careful 1"));
    EXPECT_TRUE(capture.contains(log::Level::Error, "broken thing"));
    EXPECT_TRUE(capture.contains(log::Level::Debug, "detail"));
    // The text was logged as a warning, so a search under another level must miss it.
    EXPECT_FALSE(capture.contains(log::Level::Info, "careful"));
    EXPECT_EQ(log::errorCount(), errorsBefore + 1);
    EXPECT_EQ(log::warningCount(), warningsBefore + 1);
}

TEST(Log, ParsesTheCommandLineLevels) {
    log::Level level;
    EXPECT_TRUE(log::parseLevel("warn", level));
    EXPECT_EQ(level, log::Level::Warn);
    EXPECT_FALSE(log::parseLevel("loud", level));
}
