/*
 * Sets up the headless world, unloads it again at the end and steps it in fixed frames.
 */
#include "tests/support/program/InterfaceWorld.h"

#include "app/GameTypes.h"

#include <string>

InterfaceWorld::InterfaceWorld() {
    world.provide(store.get());
    world.addSystem(ui);
    registerAllTypes(types);
    library = std::make_unique<engine::ContentLibrary>(world, std::string(SHOPRAID_SOURCE_DIR) + "/content", types);
}

InterfaceWorld::~InterfaceWorld() {
    world.unloadAll();
    world.provide<engine::PreferenceStore>(nullptr);
}

void InterfaceWorld::run(double seconds) {
    // The end is taken from the world's own clock: run(0.3) is 18 frames of 1/60 s, and the 1e-9
    // slack keeps a rounding shortfall from adding a nineteenth.
    const double end = world.clock().time + seconds;
    while (world.clock().time + 1e-9 < end) frame();
}
