#pragma once

#include "model/StatDef.h"

#include <vector>

namespace game {

// The player's stat definitions, one per stat.
class PlayerDef {
public:
    PlayerDef() = default;
    explicit PlayerDef(std::vector<StatDef> stats) : _stats(std::move(stats)) {}

    const std::vector<StatDef>& Stats() const { return _stats; }
    // A copy of the first definition of the stat; an empty one (no name, no levels) when there is none.
    StatDef GetStat(StatId id) const;

    void describe(engine::FieldVisitor& v);

private:
    std::vector<StatDef> _stats;
};

}  // namespace game
