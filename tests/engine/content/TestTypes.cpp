/*
 * Registers the test classes under the names by which JSON files and error messages refer to them.
 */
#include "TestTypes.h"

namespace contenttest {

void registerTestTypes(TypeRegistry& registry) {
    registry.addComponent<Body>("Body");
    registry.addComponent<Light>("Light");
    registry.addComponent<Mover>("Mover");
    registry.addAsset<Stats>("Stats");
    registry.addAsset<Palette>("Palette");
}

}  // namespace contenttest
