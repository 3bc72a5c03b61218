#include "tests/world/ShopWorld.h"

#include "core/CoreTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "flow/FlowTypes.h"
#include "flow/LayersIds.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "model/GameSession.h"
#include "model/ModelTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace {

void registerTypes(engine::TypeRegistry& types) {
    game::registerCore(types);
    game::registerModel(types);
    game::registerInput(types);
    game::registerUi(types);
    game::registerFlow(types);
    game::registerWorld(types);
}

}  // namespace

// The back of the list is the top of the stack, so goods leave in the reverse order of their
// adding; an empty stack gives an empty handle.
engine::Handle<engine::SceneObject> StandInHero::GiveAwayThing() {
    if (carried.empty()) return {};
    engine::Handle<engine::SceneObject> top = carried.back();
    carried.pop_back();
    return top;
}

ShopWorld::ShopWorld() : HeadlessWorld({.registerGameTypes = registerTypes, .tweens = true}) {
    addFloor(60);
    engine::SceneObject& services = world.createObject("Services");
    services.addComponent<game::GameSession>();
    inputManager = &services.addComponent<game::InputManager>();
    engine::SceneObject& heroObject = world.createObject("Hero");
    heroObject.setLayer(game::LayersIds::HERO);
    // Half of the 1.8 box height is 0.9, so the hero stands on y = 0, and z = -20 keeps him clear
    // of racks spawned around the origin.
    heroObject.setPosition({0, 0.9f, -20});
    heroObject.addComponent<engine::RigidBody>().setMass(60);
    heroObject.addComponent<engine::BoxCollider>().setSize({0.8f, 1.8f, 0.8f});
    hero = &heroObject.addComponent<StandInHero>();
    locator = &services.addComponent<game::Locator>();
    locator->SetHeroController(&heroObject);
}
