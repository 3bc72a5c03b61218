#pragma once

#include "model/StatId.h"
#include "model/StatLevelDef.h"

#include <string>
#include <vector>

namespace game {

// A stat's definition: display name, icon name and its levels, indexed by level number. Level 0 is
// what every stat has before a purchase; its price is never charged.
class StatDef {
public:
    StatDef() = default;
    StatDef(std::string name, StatId id, std::string icon, std::vector<StatLevelDef> levels);

    const std::string& Name() const { return _name; }
    StatId ID() const { return _id; }
    const std::string& Icon() const { return _icon; }
    const std::vector<StatLevelDef>& Levels() const& { return _levels; }
    // By value from a temporary (GetStat returns copies), so a loop over it stays valid.
    std::vector<StatLevelDef> Levels() && { return std::move(_levels); }

    void describe(engine::FieldVisitor& v);

private:
    std::string _name;
    StatId _id = StatId::Capacity;
    std::string _icon;
    std::vector<StatLevelDef> _levels;
};

}  // namespace game
