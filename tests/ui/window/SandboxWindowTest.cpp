#include "engine/render/Image.h"
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using engine::Color;

namespace {

// A drag from (270, 300) to (370, 300) that is never released, so the last frame is mid-drag.
constexpr const char* kDragScript = R"({ "events": [
  { "t": 0.3, "type": "press", "x": 270, "y": 300 },
  { "t": 0.4, "type": "move", "x": 330, "y": 300 },
  { "t": 0.5, "type": "move", "x": 370, "y": 300 } ] })";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A windowed run of the program and the screenshot it left.
struct WindowRun : ProgramRun {
    std::optional<engine::Image> screenshot;
};

// One windowed run of the program on the sandbox scene with the drag script and a screenshot.
WindowRun runSandbox() {
    // ctest runs each case in a process of its own, often side by side: one folder per process.
    const std::string folder = scratchFolder("sandbox-window-" + std::to_string(getpid()));
    writeText(folder + "/drag.json", kDragScript);
    WindowRun run;
    static_cast<ProgramRun&>(run) =
        ProgramRun::start("--scene sandbox --seconds 1.5 --screen 540x960 --input-script " + folder +
                          "/drag.json --screenshot " + folder + "/shot.png --prefs " + folder + "/prefs.db");
    run.screenshot = engine::Image::loadPng(folder + "/shot.png");
    std::filesystem::remove_all(folder);
    return run;
}

// Whether a pixel shows a material of `base` colour under the sandbox's light: the same balance of
// channels (the light is nearly white), not darker than the ambient part alone would leave it.
bool shows(const Color& pixel, const Color& base) {
    const auto near = [](float a, float b) { return std::abs(a - b) <= 0.08f * b; };
    return pixel.r >= 0.35f * base.r && near(pixel.r / pixel.g, base.r / base.g) &&
           near(pixel.g / pixel.b, base.g / base.b);
}

bool isShirtRed(const Color& p) { return p.r > 0.3f && p.r > 2.5f * p.g && p.r > 2.5f * p.b; }

constexpr Color kFloor{0xd9 / 255.0f, 0xcb / 255.0f, 0xb4 / 255.0f, 1};

// The sandbox run as a player sees it: the window test needs a display (xvfb-run provides one).
class SandboxWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
        run_ = runSandbox();
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display: install xvfb-run (package xvfb) to run the window tests";
        }
        ASSERT_EQ(run_.status, 0) << run_.output;
        ASSERT_TRUE(run_.screenshot) << "no screenshot written\n" << run_.output;
        ASSERT_EQ(run_.screenshot->width(), 540);
        ASSERT_EQ(run_.screenshot->height(), 960);
    }
    // Pixel (x, y) counted from the bottom-left corner, as the input script counts.
    static Color at(int x, int y) { return run_.screenshot->pixel(x, run_.screenshot->height() - 1 - y); }

    static inline WindowRun run_;
};

}  // namespace

TEST_F(SandboxWindowTest, TheFloorFillsTheLowerScreenAndTheHeroStandsInTheMiddle) {
    // The band along the bottom, below the stick's place, is floor; a box or the hero's shadow may
    // cover a part of it (the window runs on wall-clock frames, so a loaded machine walks him further).
    int floor = 0;
    int samples = 0;
    for (int y = 10; y < 170; y += 10) {
        for (int x = 10; x < 540; x += 10, ++samples) floor += shows(at(x, y), kFloor) ? 1 : 0;
    }
    EXPECT_GT(floor, samples * 2 / 3) << floor << " of " << samples << " samples show the floor";

    // The follow camera keeps the hero near the centre: his red shirt shows there and nowhere else.
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 960; y += 2) {
        for (int x = 0; x < 540; x += 2) {
            if (!isShirtRed(at(x, y))) continue;
            const bool central = x >= 150 && x < 390 && y >= 300 && y < 660;
            (central ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 100) << "shirt pixels near the centre";
    EXPECT_LT(outside, inside / 50 + 1) << "shirt pixels away from the centre";
}

TEST_F(SandboxWindowTest, TheStickShowsUnderTheFingerDuringADrag) {
    const std::string scene = readFile(SHOPRAID_SOURCE_DIR "/content/scenes/sandbox.json");
    if (scene.find("\"templates/ui/Stick\"") == std::string::npos) {
        GTEST_SKIP() << "content/scenes/sandbox.json has no StickWidget canvas yet (see docs/widgets.md)";
    }
    // Fixed stick of radius 120: the drag of 100 pixels puts the knob under the finger at (370, 300).
    const Color knob = at(370, 300);
    EXPECT_GT(knob.r, 0.9f);
    EXPECT_GT(knob.g, 0.9f);
    EXPECT_GT(knob.b, 0.9f);
    // The translucent base, centred where the press began, lightens the floor around (270, 300); the
    // floor left of it, on the same row, is the reference.
    const Color floor = at(100, 300);
    ASSERT_TRUE(shows(floor, kFloor)) << "left of the base";
    for (int x : {170, 200, 250}) {
        const Color base = at(x, 300);
        EXPECT_GT(base.b - floor.b, 0.2f * (1 - floor.b)) << "x = " << x;
        EXPECT_TRUE(shows(at(x, 460), kFloor)) << "above the base, x = " << x;
    }
}
