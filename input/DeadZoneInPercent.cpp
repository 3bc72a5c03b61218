/*
 * Passes the four margins to a field visitor under the same names the members have in code.
 */
#include "input/DeadZoneInPercent.h"

#include "engine/scene/Fields.h"

namespace game {

void DeadZoneInPercent::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "up", up);
    engine::describeField(visitor, "down", down);
    engine::describeField(visitor, "left", left);
    engine::describeField(visitor, "right", right);
}

}  // namespace game
