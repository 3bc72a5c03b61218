#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Walks the hero up to the tall shelf and lets go: he kicks it apart and takes its goods, and the
// guard on the line in front of it comes for him.
const char* kToTheShelf = R"({"events": [
    {"t": 0.3, "type": "press", "x": 270, "y": 400},
    {"t": 0.4, "type": "move", "x": 270, "y": 600},
    {"t": 0.9, "type": "release", "x": 270, "y": 600}]})";

// Goes east and up between the shelf and the counter to come in behind the salesman on the line,
// chases him east into the counter at its end, where the kick finds him before the counter, stands
// over him until the stack takes him, then carries him west past the shelf and south to the car.
const char* kSalesmanToTheCar = R"({"events": [
    {"t": 0.3, "type": "press", "x": 270, "y": 400},
    {"t": 0.35, "type": "move", "x": 370, "y": 400},
    {"t": 0.9, "type": "move", "x": 270, "y": 500},
    {"t": 2.8, "type": "move", "x": 370, "y": 400},
    {"t": 4.4, "type": "release", "x": 370, "y": 400},
    {"t": 6.8, "type": "press", "x": 270, "y": 400},
    {"t": 6.85, "type": "move", "x": 170, "y": 400},
    {"t": 9.25, "type": "move", "x": 270, "y": 300},
    {"t": 10.6, "type": "move", "x": 310, "y": 300},
    {"t": 13.0, "type": "release", "x": 310, "y": 300}]})";

nlohmann::json runStaffSandbox(const std::string& folder, const std::string& script, const std::string& name) {
    const ProgramRun run =
        ProgramRun::start("--headless --scene staff-sandbox --seconds 16 --seed 3 --prefs " + folder + "/" + name +
                          ".db --input-script " + folder + "/" + script + " --report " + folder + "/" + name + ".json");
    EXPECT_EQ(run.status, 0) << run.output;
    return readJson(folder + "/" + name + ".json");
}

// Two runs with the same seed and script end alike but for the machine's figures.
void expectSameRun(const nlohmann::json& first, const nlohmann::json& second) {
    EXPECT_EQ(first["totals"].dump(), second["totals"].dump());
    EXPECT_EQ(first["staff"].dump(), second["staff"].dump());
    EXPECT_EQ(first["hero"].dump(), second["hero"].dump());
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

    expectSameRun(first, second);
}

TEST(StaffSandboxRun, TheHeroKicksASalesmanCarriesHimToTheCarAndTheSameRunRepeats) {
    const std::string folder = scratchFolder("staff-sandbox-salesman");
    writeText(folder + "/salesman.json", kSalesmanToTheCar);
    const nlohmann::json first = runStaffSandbox(folder, "salesman.json", "first");
    const nlohmann::json second = runStaffSandbox(folder, "salesman.json", "second");

    const nlohmann::json& totals = first["totals"];
    EXPECT_GE(totals["salesmen_stunned"].get<int>(), 1) << first.dump();
    EXPECT_GE(totals["salesmen_taken"].get<int>(), 1);
    EXPECT_GE(totals["salesmen_delivered"].get<int>(), 1);
    EXPECT_EQ(totals["club_hits"], 0) << "he got away from the guard";
    EXPECT_EQ(first["log_errors"], 0);

    // The delivered salesman lies at the car's drop spot, (-2.3, 0.45, -7), not somewhere off the floor.
    const nlohmann::json& delivered = first["staff"][1];
    EXPECT_EQ(delivered["state"], "SalesmanStateGoToPickup");
    const double x = delivered["position"][0].get<double>();
    const double y = delivered["position"][1].get<double>();
    const double z = delivered["position"][2].get<double>();
    EXPECT_LT(std::hypot(x + 2.3, z + 7), 2.0) << delivered.dump();
    EXPECT_GT(y, 0) << delivered.dump();

    expectSameRun(first, second);
}
