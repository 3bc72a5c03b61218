/*
 * Plays the sandbox scene headless twice with the same seed and the same scripted drag. The first
 * report is checked for where the hero ended, which way he faces and what the joystick reads; the
 * second serves only to show that the hero's state repeats exactly.
 */
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

// Presses mid-screen and drags 200 pixels to the right, held to the end of the run.
const char* kDragRight = R"({"events": [
    {"t": 0.5, "type": "press", "x": 270, "y": 400},
    {"t": 0.6, "type": "move", "x": 470, "y": 400}]})";

// The caller must have written `drag.json` into the folder first. The status check is an `EXPECT`
// because gtest's `ASSERT` macros cannot be used in a function that returns a value.
nlohmann::json runSandbox(const std::string& folder, const std::string& name) {
    const ProgramRun run =
        ProgramRun::start("--headless --scene sandbox --seconds 3 --seed 7 --prefs " + folder +
                          "/prefs.db --input-script " + folder + "/drag.json --report " + folder + "/" + name);
    EXPECT_EQ(run.status, 0) << run.output;
    return readJson(folder + "/" + name);
}

}  // namespace

TEST(SandboxRun, ADragToTheRightWalksTheHeroTowardPlusXAndTheSameRunRepeatsToTheBit) {
    const std::string folder = scratchFolder("sandbox");
    writeText(folder + "/drag.json", kDragRight);
    const nlohmann::json first = runSandbox(folder, "first.json");
    const nlohmann::json second = runSandbox(folder, "second.json");

    ASSERT_TRUE(first.contains("hero")) << first.dump();
    const auto position = first["hero"]["position"];
    EXPECT_GT(position[0].get<double>(), 4.0) << "walked toward +X";
    EXPECT_NEAR(position[2].get<double>(), 0.0, 1.0) << "and stayed on his line";
    EXPECT_NEAR(first["hero"]["heading_deg"].get<double>(), 90.0, 10.0);
    EXPECT_EQ(first["log_errors"], 0);
    ASSERT_TRUE(first.contains("joystick"));
    // The script never releases the pointer, so the stick is still deflected when the report is
    // written. The 200 pixel pull reads as (1, 0), a direction of unit length.
    EXPECT_TRUE(first["joystick"]["moving"].get<bool>());
    EXPECT_NEAR(first["joystick"]["direction"][0].get<double>(), 1.0, 1e-6) << "a drag past the stick radius";
    EXPECT_NEAR(first["joystick"]["direction"][1].get<double>(), 0.0, 1e-6);

    // Bit-identical: the JSON numbers print every digit of the doubles.
    EXPECT_EQ(first["hero"].dump(), second["hero"].dump());
}
