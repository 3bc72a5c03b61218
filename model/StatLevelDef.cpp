/*
 * Describes a stat level's value and price as fields for a visitor.
 */
#include "model/StatLevelDef.h"

#include "engine/scene/Fields.h"

namespace game {

void StatLevelDef::describe(engine::FieldVisitor& v) {
    engine::describeField(v, "_value", _value);
    engine::describeField(v, "_price", _price);
}

}  // namespace game
