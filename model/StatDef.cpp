/*
 * Builds a stat definition from its parts and describes it as data.
 */
#include "model/StatDef.h"

#include "engine/scene/Fields.h"

namespace game {

StatDef::StatDef(std::string name, StatId id, std::string icon, std::vector<StatLevelDef> levels)
    : _name(std::move(name)), _id(id), _icon(std::move(icon)), _levels(std::move(levels)) {}

void StatDef::describe(engine::FieldVisitor& v) {
    engine::describeField(v, "_name", _name);
    engine::describeField(v, "_id", _id, StatIdNames());
    engine::describeField(v, "_icon", _icon);
    // Order matters: an entry's position is its level number, so reordering changes values and
    // prices.
    engine::describeField(v, "_levels", _levels);
}

}  // namespace game
