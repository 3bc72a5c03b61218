#include "app/LevelTally.h"

#include "app/PeakMemory.h"
#include "engine/scene/World.h"
#include "flow/Locator.h"
#include "flow/Statistics.h"

LevelTally::~LevelTally() {
    if (upgradeSubscription_) upgradeSubscription_->Dispose();
}

LevelTally::Snapshot LevelTally::snapshot() const {
    Snapshot now;
    if (const game::RunTotals* totals = game::Locator::Totals(world_)) now.totals = *totals;
    now.upgrades = upgradesBought_;
    return now;
}

// The session lives in the main scene, which a run may load after start; purchases are heard from
// the session found now.
void LevelTally::followStatsModel() {
    game::GameSession* session = game::GameSession::Instance(world_);
    if (session == session_.get()) return;
    if (upgradeSubscription_) upgradeSubscription_->Dispose();
    upgradeSubscription_.reset();
    session_ = session;
    if (session) upgradeSubscription_ = session->StatsModel().SubscribeOnChanged([this] { onUpgradeBought(); });
}

void LevelTally::add(Entry& entry, const Snapshot& from, const Snapshot& to) {
    const int salesmen = to.totals.SalesmenDelivered - from.totals.SalesmenDelivered;
    entry.income += to.totals.IncomePaid - from.totals.IncomePaid;
    entry.salesmenDelivered += salesmen;
    entry.deliveries += to.totals.GoodsDelivered - from.totals.GoodsDelivered + salesmen;
    entry.racksBroken += to.totals.RacksBroken - from.totals.RacksBroken;
    entry.clubHits += to.totals.ClubHits - from.totals.ClubHits;
    entry.upgradesBought += to.upgrades - from.upgrades;
}

void LevelTally::lateFrame() {
    followStatsModel();
    game::Level* level = game::Locator::Level(world_);
    // A level that replaces one not completed (a restart) continues its entry, so the entries keep
    // adding up to the totals.
    if (level && level != level_.get()) {
        const bool afterCompletion = levelSeen_ && levelClosed_;
        const bool fresh = !levelSeen_ || levelClosed_;
        level_ = level;
        levelClosed_ = false;
        levelSeen_ = true;
        if (fresh) {
            // The car still takes what the hero carried while the victory window shows: that
            // belongs to the level just completed.
            if (afterCompletion && !completed_.empty()) add(completed_.back(), closed_, snapshot());
            levelStartTime_ = world_.clock().time;
            levelStartWall_ = std::chrono::steady_clock::now();
            start_ = snapshot();
            open_ = Entry{};
            open_.index = game::Statistics::CurrentLevelIndex(world_);
            open_.number = game::Statistics::PlayerLevel(world_);
        }
        open_.name = level->sceneObject().name();
    }
    if (!level_ || levelClosed_ || !level_->IsCompleted()) return;
    levelClosed_ = true;
    closed_ = snapshot();
    open_.gameSeconds = world_.clock().time - levelStartTime_;
    open_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStartWall_).count();
    add(open_, start_, closed_);
    open_.peakRssKb = peakResidentKb();
    completed_.push_back(open_);
    levelStartTime_ = world_.clock().time;
    levelStartWall_ = std::chrono::steady_clock::now();
}

double LevelTally::secondsInLevel() const { return world_.clock().time - levelStartTime_; }
