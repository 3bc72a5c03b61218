#pragma once

#include "app/LevelFigures.h"
#include "core/IDisposable.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Handle.h"
#include "flow/Level.h"
#include "flow/RunTotals.h"
#include "model/GameSession.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

// Follows the levels of a run for the report: when a level appears it notes the game time, the
// stored level index and player level and the run's totals; when the level raises its completion the
// entry is closed with what changed since, and topped up, when the next level appears, with what the
// car still took in between. Upgrades are counted from the stats model's purchase event.
class LevelTally final : public engine::FrameSystem {
public:
    using Entry = LevelFigures;

    explicit LevelTally(engine::World& world) : world_(world) {}
    ~LevelTally() override;

    void lateFrame() override;

    const std::vector<Entry>& completed() const { return completed_; }
    // Game seconds since the level in play appeared, or since the last completion or the run's start
    // while none is in play.
    double secondsInLevel() const;
    int upgradesBought() const { return upgradesBought_; }

private:
    // The counts a level entry is the difference of.
    struct Snapshot {
        game::RunTotals totals;
        int upgrades = 0;
    };

    Snapshot snapshot() const;
    // Adds to `entry` what changed from `from` to `to`.
    static void add(Entry& entry, const Snapshot& from, const Snapshot& to);
    void followStatsModel();
    void onUpgradeBought() { ++upgradesBought_; }

    engine::World& world_;
    engine::Handle<game::Level> level_;
    bool levelClosed_ = false;
    bool levelSeen_ = false;
    Entry open_;
    Snapshot start_;
    Snapshot closed_;
    double levelStartTime_ = 0;
    std::chrono::steady_clock::time_point levelStartWall_ = std::chrono::steady_clock::now();
    std::vector<Entry> completed_;
    engine::Handle<game::GameSession> session_;
    game::DisposablePtr upgradeSubscription_;
    int upgradesBought_ = 0;
};
