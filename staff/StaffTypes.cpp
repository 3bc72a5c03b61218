#include "staff/StaffTypes.h"

#include "engine/content/TypeRegistry.h"
#include "staff/SalesmanController.h"
#include "staff/SecurityController.h"

namespace game {

// The modules and states are records inside their controllers; the controllers register here.
void registerStaff(engine::TypeRegistry& types) {
    types.addComponent<SalesmanController>("SalesmanController");
    types.addComponent<SecurityController>("SecurityController");
}

}  // namespace game
