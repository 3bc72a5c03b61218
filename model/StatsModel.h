#pragma once

#include "core/Event.h"
#include "core/Handler.h"
#include "core/IDisposable.h"
#include "model/StatId.h"
#include "model/StatLevelDef.h"

#include <cstdint>

namespace engine {
class World;
}

namespace game {

// Where stat levels are bought and sold and stat values looked up, on the definitions of
// DefsFacade and the saved levels and gold of PersistentItems of one world.
class StatsModel {
public:
    explicit StatsModel(engine::World& world) : _world(world) {}

    // After a level was bought.
    Event<> OnChanged;
    // After a level was bought or a stat was sold.
    Event<StatId> OnUpgraded;

    DisposablePtr SubscribeOnChanged(Handler<> call) { return OnChanged.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnUpgraded(Handler<StatId> call) { return OnUpgraded.Subscribe(std::move(call)); }

    // Buys the next level for its price; false at the highest level or when gold is short.
    bool LevelUp(StatId id);
    // Refunds the price of every level the stat has, one gold write per level, and sets it to 0.
    void SellStat(StatId statId);
    void SellAllStats();

    std::int32_t GetCurrentLevel(StatId id) const;
    // The definition of `level` (-1: the current level); value 0 and price 0 beyond the last level,
    // but a stored current level beyond it counts as the last level (with one warning per stat).
    StatLevelDef GetLevelDef(StatId id, std::int32_t level = -1) const;
    float GetValue(StatId id, std::int32_t level = -1) const;

private:
    engine::World& _world;
    mutable std::uint32_t _warnedBeyondTable = 0;
};

}  // namespace game
