#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A headless run of the program and the report it wrote.
struct HeadlessRun : ProgramRun {  // NOLINT(bugprone-exception-escape): json's noexcept constructor read as throwing
    nlohmann::json report;
};

HeadlessRun runHeadless(const fs::path& folder, double seconds, const std::string& script) {
    writeText((folder / "script.json").string(), script);
    HeadlessRun run;
    static_cast<ProgramRun&>(run) = ProgramRun::start(
        "--headless --seed 3 --seconds " + std::to_string(seconds) + " --prefs " + (folder / "prefs.db").string() +
        " --input-script " + (folder / "script.json").string() + " --report " + (folder / "report.json").string());
    std::ifstream(folder / "report.json") >> run.report;
    return run;
}

std::optional<std::array<double, 2>> centreOf(const nlohmann::json& report, const std::string& name) {
    for (const auto& button : report["buttons"]) {
        if (button["name"] == name && button["interactable"] == true) {
            const auto& r = button["rect"];
            return std::array<double, 2>{r[0].get<double>() + r[2].get<double>() / 2,
                                         r[1].get<double>() + r[3].get<double>() / 2};
        }
    }
    return std::nullopt;
}

// Input script events, with drags cut into short strokes so that a freeze of the tutorial loses at
// most one stroke. Events are written in time order, whatever order they were added in.
struct Script {
    std::vector<std::pair<double, std::string>> events;

    void tap(double t, const std::array<double, 2>& at) {
        add(t, event(t, "press", at[0], at[1]));
        add(t + 0.05, R"({ "t": )" + std::to_string(t + 0.05) + R"(, "type": "release" })");
    }
    // Walks toward screen direction (dx, dy) from `from` to `to` seconds.
    void walk(double from, double to, double dx, double dy) {
        for (double t = from; t < to - 0.1; t += 0.5) {
            add(t, event(t, "press", 270, 480));
            add(t + 0.03, event(t + 0.03, "move", 270 + dx * 120, 480 + dy * 120));
            const double end = std::min(t + 0.5, to) - 0.01;
            add(end, R"({ "t": )" + std::to_string(end) + R"(, "type": "release" })");
        }
    }
    std::string json() const {
        std::vector<std::pair<double, std::string>> sorted = events;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string text = R"({ "events": [)";
        for (std::size_t i = 0; i < sorted.size(); ++i) text += (i ? ", " : "") + sorted[i].second;
        return text + "] }";
    }
    void add(double t, std::string text) { events.emplace_back(t, std::move(text)); }
    static std::string event(double t, const char* type, double x, double y) {
        return R"({ "t": )" + std::to_string(t) + R"(, "type": ")" + type + R"(", "x": )" + std::to_string(x) +
               R"(, "y": )" + std::to_string(y) + " }";
    }
};

}  // namespace

// A player's first minute: from a fresh store, tap play, walk into the shop and kick the shelf, take
// goods, carry them out to the car, tap continue; the store remembers the next level.
TEST(FirstLevelRunTest, TheTutorialLevelIsPlayedThroughAndTheNextRunStartsOnLevelTwo) {
    const fs::path folder = scratchFolder("first-level");
    // The first level's income, as its template sets it.
    nlohmann::json first;
    std::ifstream(fs::path(SHOPRAID_SOURCE_DIR) / "content/templates/levels/Level01Grocery.json") >> first;
    const int income = first["root"]["components"][0]["_income"].get<int>();
    const HeadlessRun probe = runHeadless(folder, 1, R"({ "events": [] })");
    ASSERT_EQ(probe.status, 0) << probe.output;
    ASSERT_EQ(probe.report["window"], "game");
    const auto play = centreOf(probe.report, "play");
    ASSERT_TRUE(play);
    fs::remove(folder / "prefs.db");

    Script script;
    script.tap(0.5, *play);
    // Into the shop (the rack shot freezes input for a second after play), kick the shelf, wait
    // for its goods, carry them out to the car at the door; twice. Strokes lost to the tutorial's
    // shot of the guard and the car are made up by the second trip.
    double t = 1.7;
    for (int trip = 0; trip < 2; ++trip) {
        // Strokes as long as it takes at his full 4.5 m/s; the way back ends with him standing in the
        // car's zone, not past it, so the car takes his whole stack. The pauses keep the old schedule.
        script.walk(t, t + 2.12, 0, 1);
        t += 2.5 + 4.5;
        script.walk(t, t + 2.1, 0, -1);
        t += 2.8 + 4.0;
    }
    HeadlessRun won = runHeadless(folder, 24, script.json());
    ASSERT_EQ(won.status, 0) << won.output;
    ASSERT_EQ(won.report["window"], "victory") << won.report.dump(2);
    const auto next = centreOf(won.report, "continue");
    ASSERT_TRUE(next);

    fs::remove(folder / "prefs.db");
    script.tap(24.2, *next);
    const HeadlessRun continued = runHeadless(folder, 25.5, script.json());
    ASSERT_EQ(continued.status, 0) << continued.output;
    EXPECT_EQ(continued.report["window"], "game");
    EXPECT_EQ(continued.report["player_level"], 2);
    EXPECT_EQ(continued.report["level_index"], 1);
    EXPECT_EQ(continued.report["gold"], income);
    EXPECT_EQ(continued.report["level"]["index"], 1);
    EXPECT_EQ(continued.report["level"]["number"], 2);

    const HeadlessRun again = runHeadless(folder, 1, R"({ "events": [] })");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.report["level"]["name"], "Level02Electronics");
    EXPECT_EQ(again.report["level"]["number"], 2);
    EXPECT_EQ(again.report["gold"], income);
}
