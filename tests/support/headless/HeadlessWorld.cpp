#include "tests/support/headless/HeadlessWorld.h"

#include "engine/catalog/EngineTypes.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Template.h"

#include <filesystem>
#include <stdexcept>

namespace {

engine::TypeRegistry& registered(engine::TypeRegistry& types, const HeadlessSetup& setup) {
    engine::registerEngineTypes(types);
    if (setup.registerGameTypes) setup.registerGameTypes(types);
    return types;
}

}  // namespace

HeadlessWorld::HeadlessWorld(const HeadlessSetup& setup)
    : library(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", registered(types, setup)) {
    // The random numbers start where a run's do, so a test sees the same draws whatever ran before it.
    engine::random::seed(1);
    world.provide(&store);
    world.provide(&input);
    if (setup.tweens) tweens.emplace(world);
    if (setup.inputFrames) {
        input.setScreenSize(1000, 1000);
        inputFrames.emplace(input);
        world.addSystem(*inputFrames);
    }
}

HeadlessWorld::~HeadlessWorld() {
    world.unloadAll();
    world.provide<engine::input::InputSystem>(nullptr);
    world.provide<engine::PreferenceStore>(nullptr);
}

engine::SceneObject& HeadlessWorld::spawn(const std::string& templateName, const engine::Vec3& position) {
    engine::SceneObject* made =
        library.load<engine::Template>(templateName).instantiate(world, position, engine::identityRotation());
    if (!made) throw std::runtime_error("template \"" + templateName + "\" did not build (see the log)");
    return *made;
}

engine::SceneObject& HeadlessWorld::addFloor(float side) {
    engine::SceneObject& floor = world.createObject("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().setSize({side, 1, side});
    return floor;
}

void HeadlessWorld::runSeconds(double seconds) {
    const double end = world.clock().time + seconds;
    while (world.clock().time < end - 1e-9) frame();
}
