#include "engine/render/Image.h"
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using engine::Color;

namespace {

namespace fs = std::filesystem;

// The centre of the shown button `name` in a headless report, in pixels from the bottom-left.
std::optional<std::array<float, 2>> centreOf(const nlohmann::json& report, const std::string& name) {
    for (const auto& button : report["buttons"]) {
        if (button["name"] == name) {
            const auto& r = button["rect"];
            return std::array<float, 2>{r[0].get<float>() + r[2].get<float>() / 2,
                                        r[1].get<float>() + r[3].get<float>() / 2};
        }
    }
    return std::nullopt;
}

// Runs of the game from a fresh store, each ending in a screenshot of 540 x 960.
class GameScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display: install xvfb-run (package xvfb) to run the window tests";
        }
        folder = scratchFolder("screens-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The probe opens the F1 overlay too, so the report lists its entries.
        std::ofstream(folder / "probe-script.json") << R"({ "events": [)" << key(0.2, "f1") << "] }";
        const ProgramRun headless = ProgramRun::start(
            "--headless --frames 60 --prefs " + (folder / "probe.db").string() + " --report " +
            (folder / "probe.json").string() + " --input-script " + (folder / "probe-script.json").string());
        ASSERT_EQ(headless.status, 0) << headless.output;
        std::ifstream(folder / "probe.json") >> report;
    }
    // The windowed run with `events` (input script events, JSON) and its screenshot after `seconds`
    // of game time.
    void shoot(const std::string& events, double seconds) {
        std::ofstream(folder / "script.json") << R"({ "events": [)" << events << "] }";
        const ProgramRun windowed =
            ProgramRun::start("--seconds " + std::to_string(seconds) + " --screen 540x960 --input-script " +
                              (folder / "script.json").string() + " --screenshot " + (folder / "shot.png").string() +
                              " --prefs " + (folder / "prefs.db").string());
        ASSERT_EQ(windowed.status, 0) << windowed.output;
        shot = engine::Image::loadPng((folder / "shot.png").string());
        ASSERT_TRUE(shot) << windowed.output;
        ASSERT_EQ(shot->width(), 540);
        ASSERT_EQ(shot->height(), 960);
    }
    static std::string tap(double t, const std::array<float, 2>& at) {
        const std::string x = std::to_string(at[0]);
        const std::string y = std::to_string(at[1]);
        return R"({ "t": )" + std::to_string(t) + R"(, "type": "press", "x": )" + x + R"(, "y": )" + y + "}, " +
               R"({ "t": )" + std::to_string(t + 0.05) + R"(, "type": "release" })";
    }
    // A key held for 0.3 s, so that a frame update sees it down also on a slow display.
    static std::string key(double t, const char* name) {
        return R"({ "t": )" + std::to_string(t) + R"(, "type": "key_down", "key": ")" + name + R"(" }, )" +
               R"({ "t": )" + std::to_string(t + 0.3) + R"(, "type": "key_up", "key": ")" + name + R"(" })";
    }
    Color at(int x, int y) const { return shot->pixel(x, shot->height() - 1 - y); }
    // Pixels of the rectangle (x, y, w, h) that pass `test`.
    template <class Test>
    int count(int x0, int y0, int w, int h, Test test) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) n += test(at(x, y)) ? 1 : 0;
        }
        return n;
    }

    fs::path folder;
    nlohmann::json report;
    std::optional<engine::Image> shot;
};

// The victory shows about 2.6 s in; its coins leave 0.1 to 0.4 s later and land 0.6 s after that.
constexpr double kVictorySeconds = 3.05;
// A coin at full size has about 350 pixels of rim; half of the six coins of the first level's income.
constexpr int kCoinRimPixels = 1000;

bool green(const Color& c) { return c.g > 0.55f && c.g > c.r * 1.5f && c.g > c.b * 1.5f; }
bool gold(const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }
bool blue(const Color& c) { return c.b > 0.6f && c.b > c.r * 1.8f; }
// The dark rim of a coin, which no text or panel of the victory window has.
bool coinRim(const Color& c) { return c.r > 0.55f && c.r < 0.85f && c.g > 0.38f && c.g < 0.65f && c.b < 0.2f; }
bool whiteish(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool darkPanel(const Color& c) { return c.b < 0.35f && c.r < 0.2f && c.b > c.r; }

}  // namespace

TEST_F(GameScreensTest, TheGameWindowShowsGoldLevelPlayAndTheUpgradesPanel) {
    ASSERT_EQ(report["window"], "game");
    shoot("", 1.0);
    const auto play = centreOf(report, "play");
    ASSERT_TRUE(play);
    EXPECT_TRUE(green(at(static_cast<int>((*play)[0]) - 100, static_cast<int>((*play)[1]))));
    // The coin beside the gold in the top-left corner.
    EXPECT_GT(count(20, 880, 70, 60, gold), 300);
    // The three white upgrade cards along the bottom.
    for (const char* stat : {"upgrade-Capacity", "upgrade-Speed", "upgrade-Strength"}) {
        const auto buy = centreOf(report, stat);
        ASSERT_TRUE(buy) << stat;
        EXPECT_GT(count(static_cast<int>((*buy)[0]) - 40, static_cast<int>((*buy)[1]) + 50, 80, 60, whiteish), 600)
            << stat;
    }
}

TEST_F(GameScreensTest, TheSettingsPanelOpensOverTheGame) {
    const auto settings = centreOf(report, "settings");
    ASSERT_TRUE(settings);
    shoot(tap(0.8, *settings), 1.6);
    // The dark panel in the middle with the blue vibration switch.
    EXPECT_GT(count(110, 500, 60, 60, darkPanel), 3000);
    EXPECT_GT(count(212, 490, 12, 80, blue), 800);
}

TEST_F(GameScreensTest, TheVictoryWindowShowsTheIncomeWithCoinsInFlight) {
    const auto play = centreOf(report, "play");
    ASSERT_TRUE(play);
    const auto win = centreOf(report, "debug-win");
    ASSERT_TRUE(win);
    // Play, then win through the F1 overlay (its entries close it).
    shoot(tap(0.6, *play) + ", " + key(0.9, "f1") + ", " + tap(1.3, *win), kVictorySeconds);
    // The title and the earnings over the dimmed scene, the continue button.
    EXPECT_GT(count(100, 670, 340, 60, gold), 500) << "LEVEL 1 COMPLETED";
    EXPECT_GT(count(170, 270, 200, 60, green), 5000) << "continue";
    // Coins around the earnings' coin and on their way to the counter: rims beyond the two icons.
    const int icons = count(130, 520, 80, 80, coinRim) + count(20, 876, 70, 60, coinRim);
    const int everywhere = count(0, 400, 540, 540, coinRim);
    EXPECT_GT(everywhere - icons, kCoinRimPixels) << "coins in flight";
}

// The rack's blue frame, which the follow view at the start shows only small and far off.
bool rackBlue(const Color& c) { return c.b > 0.6f && c.b > c.r * 2.0f; }
// The tutorial's arrow; the wall behind the hero shares its colour, so only a spot below the wall tells.
bool arrowYellow(const Color& c) { return c.r > 0.9f && c.g > 0.72f && c.g < 0.9f && c.b > 0.15f && c.b < 0.4f; }

TEST_F(GameScreensTest, PlayShowsTheFirstRackUpCloseThenTheArrowAtTheHero) {
    const auto play = centreOf(report, "play");
    ASSERT_TRUE(play);
    // The rack shot holds from about 0.3 s after the tap until 1 s after it, even when the tap lands a frame late.
    shoot(tap(0.6, *play), 1.3);
    const int shotBlue = count(150, 310, 240, 300, rackBlue);
    shoot(tap(0.6, *play), 3.0);
    const int followBlue = count(150, 310, 240, 300, rackBlue);
    EXPECT_GT(shotBlue, 5000) << "the rack fills the middle during its shot";
    EXPECT_LT(followBlue, 1000) << "the follow view is back";
    EXPECT_GT(count(240, 480, 60, 55, arrowYellow), 400) << "the arrow over the hero";
}
