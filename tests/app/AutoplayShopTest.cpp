/*
 * Lets autoplay clear two small scenes and checks the reports. For the shop scene it compares the
 * level's figures with the run's totals, then plays the same seed again and replays the recorded
 * input, expecting the same report each time. The staff scene needs only one completed level whose
 * deliveries add up.
 */
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

TEST(Autoplay, ClearsTheShopSandboxOnItsOwnAndTheLevelFiguresAddUpToTheTotals) {
    const std::string folder = scratchFolder("autoplay-shop");
    // Both autoplay runs share these arguments, so they differ only in their files and in the
    // recording the first one makes.
    const std::string common = "--headless --autoplay --scene shop-sandbox --levels 1 --seed 5 --seconds 400";
    const ProgramRun first = ProgramRun::start(common + " --prefs " + folder + "/a.db --report " + folder +
                                               "/a.json --record " + folder + "/run.json");
    ASSERT_EQ(first.status, 0) << first.output;
    const nlohmann::json report = readJson(folder + "/a.json");
    EXPECT_EQ(report["autoplay"]["gave_up"], false) << report["autoplay"].dump();
    EXPECT_EQ(report["levels_completed"], 1);
    ASSERT_EQ(report["levels"].size(), 1u);
    const nlohmann::json& level = report["levels"][0];
    EXPECT_EQ(level["name"], report["level"]["name"]);
    // Autoplay may deliver more than the target before the level ends, hence at least and not
    // equal.
    EXPECT_GE(level["deliveries"].get<int>(), report["level"]["target"].get<int>());
    EXPECT_GT(level["racks_broken"].get<int>(), 0);
    const nlohmann::json& totals = report["totals"];
    // With a single level played, its figures and the run's totals must be the same numbers.
    EXPECT_EQ(level["income"], totals["income_paid"]);
    EXPECT_EQ(level["racks_broken"], totals["racks_broken"]);
    EXPECT_EQ(level["deliveries"], totals["goods_delivered"].get<int>() + totals["salesmen_delivered"].get<int>());
    EXPECT_EQ(level["club_hits"], totals["club_hits"]);
    EXPECT_LT(level["game_seconds"].get<double>(), 300.0);
    EXPECT_GT(level["wall_seconds"].get<double>(), 0.0);
    EXPECT_LT(level["wall_seconds"].get<double>(), report["wall_seconds"].get<double>()) << "a part of the run's";
    EXPECT_EQ(report["log_errors"], 0) << first.output;

    // The same seed plays the same game; the player's touches alone replay it.
    const ProgramRun second = ProgramRun::start(common + " --prefs " + folder + "/b.db --report " + folder + "/b.json");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(withoutMachineFigures(report).dump(), withoutMachineFigures(readJson(folder + "/b.json")).dump());
    // The replay gets no --autoplay, scene, seed or store argument; the recording is its only
    // input.
    const ProgramRun replay =
        ProgramRun::start("--headless --input-script " + folder + "/run.json --report " + folder + "/replay.json");
    ASSERT_EQ(replay.status, 0) << replay.output;
    // Without autoplay the replay's report has no such section, so it is taken out here before the
    // whole dumps are compared.
    nlohmann::json played = withoutMachineFigures(report);
    played.erase("autoplay");
    EXPECT_EQ(played.dump(), withoutMachineFigures(readJson(folder + "/replay.json")).dump());
}

TEST(Autoplay, ClearsTheStaffSandboxPastTheSalesmenAndTheGuard) {
    const std::string folder = scratchFolder("autoplay-staff");
    const ProgramRun run =
        ProgramRun::start("--headless --autoplay --scene staff-sandbox --levels 1 --seed 2 --prefs " + folder +
                          "/prefs.db --report " + folder + "/report.json");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json report = readJson(folder + "/report.json");
    EXPECT_EQ(report["levels_completed"], 1) << report["autoplay"].dump();
    EXPECT_EQ(report["levels"][0]["deliveries"],
              report["totals"]["goods_delivered"].get<int>() + report["totals"]["salesmen_delivered"].get<int>());
}
