#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Walks the hero up to the tall shelf and lets go: he kicks it apart and takes its goods, and the
// guard on the line in front of it comes for him.
const char* kToTheShelf = R"({"events": [
    {"t": 0.3, "type": "press", "x": 270, "y": 400},
    {"t": 0.4, "type": "move", "x": 270, "y": 600},
    {"t": 0.9, "type": "release", "x": 270, "y": 600}]})";

nlohmann::json runStaffSandbox(const std::string& folder, const std::string& script, const std::string& name) {
    const ProgramRun run =
        ProgramRun::start("--headless --scene staff-sandbox --seconds 16 --seed 3 --prefs " + folder + "/" + name +
                          ".db --input-script " + folder + "/" + script + " --report " + folder + "/" + name + ".json");
    EXPECT_EQ(run.status, 0) << run.output;
    return readJson(folder + "/" + name + ".json");
}

}  // namespace

TEST(StaffSandboxRun, TheGuardClubsTheHeroWhoTookGoodsAndTheSameRunRepeats) {
    const std::string folder = scratchFolder("staff-sandbox-club");
    writeText(folder + "/shelf.json", kToTheShelf);
    const nlohmann::json first = runStaffSandbox(folder, "shelf.json", "first");
    const nlohmann::json second = runStaffSandbox(folder, "shelf.json", "second");

    const nlohmann::json& totals = first["totals"];
    EXPECT_EQ(totals["racks_broken"], 1);
    EXPECT_GE(totals["goods_taken"].get<int>(), 2);
    EXPECT_GE(totals["club_hits"].get<int>(), 1) << "the guard reached the hero with his loot";
    EXPECT_EQ(first["log_errors"], 0);

    const nlohmann::json& staff = first["staff"];
    ASSERT_EQ(staff.size(), 3u) << first.dump();
    EXPECT_EQ(staff[0]["kind"], "salesman");
    EXPECT_EQ(staff[1]["kind"], "salesman");
    EXPECT_EQ(staff[2]["kind"], "security");
    for (const nlohmann::json& member : staff) {
        EXPECT_GT(member["position"][1].get<double>(), 0.8) << member.dump() << " stands";
    }

    EXPECT_EQ(first["totals"].dump(), second["totals"].dump());
    EXPECT_EQ(first["staff"].dump(), second["staff"].dump());
    EXPECT_EQ(first["hero"].dump(), second["hero"].dump());
}
