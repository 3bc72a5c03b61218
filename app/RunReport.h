#pragma once

#include "app/LevelFigures.h"
#include "engine/math/Math.h"
#include "flow/RunTotals.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The figures of one run, written as JSON on exit for tests, benchmarks and tools.
struct RunReport {
    struct Hero {
        engine::Vec3 position{0};
        float headingDegrees = 0;
    };

    int levelsCompleted = 0;
    int gold = 0;
    int playerLevel = 1;
    int levelIndex = 0;
    double gameSeconds = 0;
    std::uint64_t frames = 0;
    std::uint64_t physicsSteps = 0;
    double wallSeconds = 0;
    double slowestFrameMs = 0;
    std::uint64_t logErrors = 0;
    std::uint64_t logWarnings = 0;
    std::uint64_t peakRssKb = 0;
    std::optional<Hero> hero;
    // The hero's carried stack: items on it and its capacity.
    struct Stack {
        int count = 0;
        int max = 0;
    };
    std::optional<Stack> stack;
    // The joystick at exit: its direction and whether a drag is on.
    struct Joystick {
        engine::Vec2 direction{0};
        bool moving = false;
    };
    std::optional<Joystick> joystick;
    // The window shown ("game", "victory", "losing" or "none") and the buttons a tap would reach.
    std::string window = "none";
    struct Button {
        std::string name;
        engine::Vec2 min{0};
        engine::Vec2 size{0};
        bool interactable = false;
    };
    std::vector<Button> buttons;
    // The current level: deliveries counted, the deliveries that complete it, and its state.
    struct Level {
        std::string name;
        int progress = 0;
        int target = 0;
        bool started = false;
        bool completed = false;
        // Its index in the level list and the number the player sees.
        int index = -1;
        int number = -1;
    };
    std::optional<Level> level;
    // Counted over the whole run; all zero without a locator.
    game::RunTotals totals;
    // Every salesman ("salesman") and guard ("security") of the current level in scene order: the
    // class name of his current state and his hips' world position.
    struct StaffMember {
        std::string kind;
        std::string state;
        engine::Vec3 position{0};
    };
    std::vector<StaffMember> staff;
    int upgradesBought = 0;
    std::vector<LevelFigures> levels;
    // The built-in player's outcome, with --autoplay.
    struct Autoplay {
        bool gaveUp = false;
        std::string reason;
    };
    std::optional<Autoplay> autoplay;

    // False with a logged error when the file cannot be written.
    bool write(const std::string& path) const;
};
