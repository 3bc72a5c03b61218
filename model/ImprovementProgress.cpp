/*
 * Describes only the stat id as data; `Level` comes from the store.
 */
#include "model/ImprovementProgress.h"

#include "engine/scene/Fields.h"

namespace game {

void ImprovementProgress::describe(engine::FieldVisitor& v) { engine::describeField(v, "Id", Id, StatIdNames()); }

}  // namespace game
