/*
 * Upgrades, sells and reads stats by joining the definitions in DefsFacade with the saved gold and
 * levels in PersistentItems. An upgrade makes all its checks before it takes gold, then raises the
 * level and the events. A sale refunds the prices level by level and then resets the level to 0.
 */
#include "model/StatsModel.h"

#include "engine/log/Log.h"
#include "model/DefsFacade.h"
#include "model/PersistentItems.h"

namespace game {

bool StatsModel::LevelUp(StatId id) {
    const StatDef def = DefsFacade::I(_world).Player().GetStat(id);
    const std::int32_t current = GetCurrentLevel(id);
    // Refers into `def`, a named local copy, so it stays valid until the method returns.
    const auto& levels = def.Levels();
    if (levels.empty()) {
        engine::log::error("[StatsModel] DefsFacade defines no levels of \"{}\"; it cannot be upgraded",
                           StatIdName(id));
        return false;
    }
    if (current < 0) {
        engine::log::error("[StatsModel] The stored level {} of \"{}\" is negative; it cannot be upgraded", current,
                           StatIdName(id));
        return false;
    }
    const std::size_t next = static_cast<std::size_t>(current) + 1;
    // With 3 levels the highest is 2, so a stat at 2 gives next = 3 and stops here.
    if (next >= levels.size()) return false;

    PersistentItems& items = PersistentItems::I(_world);
    // Must come before the payment: ImprovementLevelUp only logs an unlisted stat, and the gold
    // would already be gone.
    if (!items.HasImprovement(id)) {
        engine::log::error("[StatsModel] PersistentItems lists no progress of \"{}\"; it cannot be upgraded",
                           StatIdName(id));
        return false;
    }
    const std::int32_t price = levels[next].Price();
    IntPersistentProperty& gold = items.Gold();
    if (gold.Value() < price) return false;

    gold.SetValue(gold.Value() - price);
    items.ImprovementLevelUp(id);
    // Raised after both gold and level are set, so handlers see the finished upgrade.
    OnChanged.Invoke();
    OnUpgraded.Invoke(id);
    return true;
}

void StatsModel::SellStat(StatId statId) {
    const StatDef def = DefsFacade::I(_world).Player().GetStat(statId);
    const auto& levels = def.Levels();
    PersistentItems& items = PersistentItems::I(_world);
    IntPersistentProperty& gold = items.Gold();
    std::int32_t level = GetCurrentLevel(statId);
    // Levels beyond the table were never bought at a price: they are sold without a refund, in one go.
    const auto highest = static_cast<std::int32_t>(levels.empty() ? 0 : levels.size() - 1);
    if (level > highest) {
        engine::log::error(
            "[StatsModel] DefsFacade defines no levels {} to {} of \"{}\"; they are sold without a refund", highest + 1,
            level, StatIdName(statId));
        level = highest;
    }
    // With prices 0, 10 and 20, selling level 2 returns 20 and then 10; the price of level 0 is
    // left out.
    for (; level > 0; --level) gold.SetValue(gold.Value() + levels[static_cast<std::size_t>(level)].Price());
    items.DiscardLevels(statId);
    OnUpgraded.Invoke(statId);
}

void StatsModel::SellAllStats() {
    for (StatId id : kAllStatIds) SellStat(id);
}

std::int32_t StatsModel::GetCurrentLevel(StatId id) const { return PersistentItems::I(_world).GetImprovementLevel(id); }

StatLevelDef StatsModel::GetLevelDef(StatId id, std::int32_t level) const {
    // Remembered because `level` is overwritten next, and only a stored level may fall back to the
    // highest one.
    const bool stored = level == -1;
    if (stored) level = GetCurrentLevel(id);
    if (level < 0) {
        engine::log::error("[StatsModel] Level {} of \"{}\" is not a level (-1 or 0 and up)", level, StatIdName(id));
        return {};
    }
    const StatDef def = DefsFacade::I(_world).Player().GetStat(id);
    const auto& levels = def.Levels();
    if (static_cast<std::size_t>(level) < levels.size()) return levels[static_cast<std::size_t>(level)];
    // With 3 levels, asking for level 5 gives an empty definition, while a stored 5 gives the
    // entry at index 2.
    if (!stored || levels.empty()) return {};
    // A stored level beyond the table (an edited or older save) plays as the highest level.
    const auto bit = 1u << static_cast<unsigned>(id);
    // One bit per stat, such as 4 for Strength, limits the warning to once per stat.
    if ((_warnedBeyondTable & bit) == 0) {
        _warnedBeyondTable |= bit;
        engine::log::warn("[StatsModel] The stored level {} of \"{}\" lies beyond its {} levels; it counts as level {}",
                          level, StatIdName(id), levels.size(), levels.size() - 1);
    }
    return levels.back();
}

// Gives 0 when GetLevelDef returns an empty definition.
float StatsModel::GetValue(StatId id, std::int32_t level) const { return GetLevelDef(id, level).Value(); }

}  // namespace game
