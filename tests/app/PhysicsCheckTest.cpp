#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A box that drops with no floor under it, and one that rests on a floor.
const char* kScene = R"({"type": "Scene", "objects": [
    {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]},
    {"name": "Resting", "position": [0, 0.5, 0],
     "components": [{"type": "RigidBody", "mass": 1}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
    {"name": "Falling", "position": [10, 0.5, 0],
     "components": [{"type": "RigidBody", "mass": 1}, {"type": "BoxCollider", "size": [1, 1, 1]}]}]})";

}  // namespace

TEST(PhysicsCheck, ABodyBelowTheFloorIsALoggedErrorNamingItAndOnlyWhenAsked) {
    const std::string folder = scratchFolder("physics-check");
    std::filesystem::create_directories(folder + "/content/scenes");
    writeText(folder + "/content/project.json", R"({"scenes": ["drop"]})");
    writeText(folder + "/content/scenes/drop.json", kScene);
    // The data the game's code loads by name belongs to every content folder the program runs.
    std::filesystem::copy(SHOPRAID_SOURCE_DIR "/content/assets", folder + "/content/assets");
    const std::string common =
        "--headless --seconds 2 --content " + folder + "/content --prefs " + folder + "/prefs.db";

    const ProgramRun checked = ProgramRun::start(common + " --check-physics --report " + folder + "/checked.json");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("'Falling' fell below the floor"), std::string::npos) << checked.output;
    EXPECT_EQ(checked.output.find("'Resting'"), std::string::npos) << checked.output;
    EXPECT_GT(readJson(folder + "/checked.json")["log_errors"].get<int>(), 0);

    const ProgramRun unchecked = ProgramRun::start(common + " --report " + folder + "/unchecked.json");
    EXPECT_EQ(unchecked.status, 0) << unchecked.output;
    EXPECT_EQ(readJson(folder + "/unchecked.json")["log_errors"], 0);
}
