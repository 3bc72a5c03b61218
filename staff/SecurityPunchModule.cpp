/*
 * Passes the guard's club handle to the field visitor.
 */
#include "staff/SecurityPunchModule.h"

#include "engine/scene/Fields.h"

namespace game {

void SecurityPunchModule::describe(engine::FieldVisitor& visitor) { engine::describeField(visitor, "_club", _club); }

}  // namespace game
