/*
 * Provides the store before the saver joins the world, and at teardown unloads the objects before
 * the store is withdrawn.
 */
#include "tests/model/ModelFixture.h"

#include "engine/prefs/Prefs.h"
#include "model/PersistentPropertySaver.h"

ModelFixture::ModelFixture() {
    world.provide(store.get());
    saver = &world.createObject("Saver").addComponent<game::PersistentPropertySaver>();
}

ModelFixture::~ModelFixture() {
    world.unloadAll();
    world.provide<engine::PreferenceStore>(nullptr);
}

void ModelFixture::runUntil(double seconds) {
    while (world.clock().time < seconds) world.runFrame(1.0 / 60);
}
