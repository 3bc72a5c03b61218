/*
 * Plays several levels with autoplay in a child run of the program and checks the JSON report it
 * leaves. The first test compares the per-level figures with the run's totals, the preference
 * store with the report, and two runs of one seed with each other. The second plays eight levels
 * and checks that salesmen were delivered on the way.
 */
#include "tests/support/run/ProgramRun.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

TEST(AutoplayLevels, ThreeLevelsFromAFreshStoreLeaveTheStoreAndTheReportAgreeingAndRepeatWithTheSeed) {
    const std::string folder = scratchFolder("autoplay-levels");
    // Each call gets its own store and report, named after the argument, so the second run starts
    // from nothing the first one saved.
    const auto play = [&](const std::string& name) {
        const ProgramRun run = ProgramRun::start("--headless --autoplay --levels 3 --seed 9 --prefs " + folder + "/" +
                                                 name + ".db --report " + folder + "/" + name + ".json");
        EXPECT_EQ(run.status, 0) << run.output;
        return readJson(folder + "/" + name + ".json");
    };
    const nlohmann::json first = play("first");
    EXPECT_EQ(first["levels_completed"], 3) << first["autoplay"].dump();
    EXPECT_EQ(first["player_level"], 4);
    // A fatal check, because the loop below indexes three entries.
    ASSERT_EQ(first["levels"].size(), 3u);
    int income = 0;
    int deliveries = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first["levels"][i]["index"], static_cast<int>(i));
        EXPECT_EQ(first["levels"][i]["number"], static_cast<int>(i) + 1);
        income += first["levels"][i]["income"].get<int>();
        deliveries += first["levels"][i]["deliveries"].get<int>();
    }
    EXPECT_EQ(income, first["totals"]["income_paid"]);
    // A delivery is either goods or a salesman, so the levels' deliveries must equal the sum of
    // both totals.
    EXPECT_EQ(deliveries,
              first["totals"]["goods_delivered"].get<int>() + first["totals"]["salesmen_delivered"].get<int>());

    engine::PreferenceStore store(folder + "/first.db");
    // A missing key reads as -1, which cannot equal the level 4 or the index 3 expected here.
    EXPECT_EQ(store.getInt("Gold", -1), first["gold"]);
    EXPECT_EQ(store.getInt("Level", -1), first["player_level"]);
    EXPECT_EQ(store.getInt("CurrentLevelNumber", -1), first["level_index"]);
    EXPECT_EQ(first["level_index"], 3);

    const nlohmann::json second = play("second");
    EXPECT_EQ(withoutMachineFigures(first).dump(), withoutMachineFigures(second).dump());
}

TEST(AutoplayLevels, EveryLevelIsCompletedAndSalesmenAreKickedDownCarriedAndDelivered) {
    const std::string folder = scratchFolder("autoplay-all-levels");
    const ProgramRun run = ProgramRun::start("--headless --autoplay --levels 8 --seed 1 --prefs " + folder +
                                             "/prefs.db --report " + folder + "/report.json");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json report = readJson(folder + "/report.json");
    EXPECT_EQ(report["levels_completed"], 8) << report["autoplay"].dump();
    EXPECT_EQ(report["autoplay"]["gave_up"], false);
    const nlohmann::json& totals = report["totals"];
    EXPECT_GT(totals["salesmen_delivered"].get<int>(), 0) << totals.dump();
    int salesmen = 0;
    for (const nlohmann::json& level : report["levels"]) salesmen += level["salesmen_delivered"].get<int>();
    EXPECT_EQ(salesmen, totals["salesmen_delivered"]);
    EXPECT_EQ(report["log_errors"], 0);
}
