#include "staff/StaffTypes.h"

#include "engine/content/TypeRegistry.h"

namespace game {

// The animator modules are records inside their controllers; the controllers register here.
void registerStaff(engine::TypeRegistry&) {}

}  // namespace game
