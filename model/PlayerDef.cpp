/*
 * Finds a stat's definition by scanning the list in order, and describes that list as data.
 */
#include "model/PlayerDef.h"

#include "engine/scene/Fields.h"

namespace game {

StatDef PlayerDef::GetStat(StatId id) const {
    for (const StatDef& stat : _stats) {
        if (stat.ID() == id) return stat;
    }
    return {};
}

void PlayerDef::describe(engine::FieldVisitor& v) { engine::describeField(v, "_stats", _stats); }

}  // namespace game
