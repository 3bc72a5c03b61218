#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

// On the shop-sandbox layout (540 x 960 screen, the camera looking along +Z): a finger drags up the
// screen to walk the hero to the first rack, lets go while he kicks it and takes the goods that fall
// around him, then drags down to walk him back into the car's unloading zone and lets go there.
const char* kRobTheFirstRack = R"({"events": [
    {"t": 0.3, "type": "press", "x": 270, "y": 300},
    {"t": 0.4, "type": "move", "x": 270, "y": 450},
    {"t": 0.9, "type": "release"},
    {"t": 6.0, "type": "press", "x": 270, "y": 450},
    {"t": 6.1, "type": "move", "x": 270, "y": 300},
    {"t": 7.75, "type": "release"}]})";

nlohmann::json robTheShop(const std::string& folder, const std::string& name) {
    const ProgramRun run =
        ProgramRun::start("--headless --scene shop-sandbox --seconds 14 --seed 7 --prefs " + folder + "/" + name +
                          ".db --input-script " + folder + "/rob.json --report " + folder + "/" + name + ".json");
    EXPECT_EQ(run.status, 0) << run.output;
    return readJson(folder + "/" + name + ".json");
}

}  // namespace

TEST(ShopRun, TheHeroKicksTheFirstRackCarriesItsGoodsToTheCarAndTheSameRunRepeatsToTheBit) {
    const std::string folder = scratchFolder("shop");
    writeText(folder + "/rob.json", kRobTheFirstRack);
    const nlohmann::json first = robTheShop(folder, "first");
    const nlohmann::json second = robTheShop(folder, "second");

    ASSERT_TRUE(first.contains("totals")) << first.dump();
    ASSERT_TRUE(first.contains("level")) << first.dump();
    ASSERT_TRUE(first.contains("stack")) << first.dump();
    const nlohmann::json& totals = first["totals"];
    EXPECT_EQ(totals["racks_broken"], 1) << "the kick broke the first rack only";
    EXPECT_GE(totals["goods_taken"].get<int>(), 2);
    EXPECT_EQ(totals["goods_delivered"], totals["goods_taken"]) << "everything carried reached the car";
    EXPECT_EQ(first["stack"]["count"], 0);
    EXPECT_EQ(first["stack"]["max"], 3);
    EXPECT_TRUE(first["level"]["started"].get<bool>());
    EXPECT_EQ(first["level"]["progress"], totals["goods_delivered"]);
    EXPECT_EQ(first["level"]["target"], 7) << "66 % of the twelve goods";
    EXPECT_EQ(first["log_errors"], 0);

    for (const char* key : {"hero", "stack", "level", "totals", "gold"}) {
        EXPECT_EQ(first[key].dump(), second[key].dump()) << key;
    }
}
