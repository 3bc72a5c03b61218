#include "tests/world/ShopWorld.h"

#include "core/CoreTypes.h"
#include "engine/catalog/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Template.h"
#include "flow/FlowTypes.h"
#include "flow/LayersIds.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "model/GameSession.h"
#include "model/ModelTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

#include <filesystem>
#include <stdexcept>

namespace {

engine::TypeRegistry& registerTypes(engine::TypeRegistry& types) {
    engine::registerEngineTypes(types);
    game::registerCore(types);
    game::registerModel(types);
    game::registerInput(types);
    game::registerUi(types);
    game::registerFlow(types);
    game::registerWorld(types);
    return types;
}

}  // namespace

engine::Handle<engine::SceneObject> StandInHero::GiveAwayThing() {
    if (carried.empty()) return {};
    engine::Handle<engine::SceneObject> top = carried.back();
    carried.pop_back();
    return top;
}

ShopWorld::ShopWorld() : library(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", registerTypes(types)) {
    world.provide(&store);
    world.provide(&input);
    engine::SceneObject& floor = world.createObject("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().setSize({60, 1, 60});
    engine::SceneObject& services = world.createObject("Services");
    services.addComponent<game::GameSession>();
    inputManager = &services.addComponent<game::InputManager>();
    engine::SceneObject& heroObject = world.createObject("Hero");
    heroObject.setLayer(game::LayersIds::HERO);
    heroObject.setPosition({0, 0.9f, -20});
    heroObject.addComponent<engine::RigidBody>().setMass(60);
    heroObject.addComponent<engine::BoxCollider>().setSize({0.8f, 1.8f, 0.8f});
    hero = &heroObject.addComponent<StandInHero>();
    locator = &services.addComponent<game::Locator>();
    locator->SetHeroController(&heroObject);
}

ShopWorld::~ShopWorld() {
    world.unloadAll();
    world.provide<engine::input::InputSystem>(nullptr);
    world.provide<engine::PreferenceStore>(nullptr);
}

engine::SceneObject& ShopWorld::spawn(const std::string& templateName, const engine::Vec3& position) {
    engine::SceneObject* made =
        library.load<engine::Template>(templateName).instantiate(world, position, engine::identityRotation());
    if (!made) throw std::runtime_error("template \"" + templateName + "\" did not build (see the log)");
    return *made;
}

void ShopWorld::runSeconds(double seconds) {
    const double end = world.clock().time + seconds;
    while (world.clock().time < end - 1e-9) frame();
}
