#include "tests/staff/StaffWorld.h"

#include "app/GameTypes.h"

#include "core/StayTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "flow/LayersIds.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "model/GameSession.h"
#include "staff/SalesmanController.h"
#include "staff/SecurityController.h"
#include "world/ShopLayers.h"

#include <filesystem>
#include <stdexcept>

namespace {

engine::TypeRegistry& registerTypes(engine::TypeRegistry& types) {
    registerAllTypes(types);
    return types;
}

}  // namespace

void FakeHero::MoveTo(const engine::Vec3& position) { sceneObject().setPosition(position); }

engine::Vec3 FakeHero::HipsPosition() const { return sceneObject().position(); }

void FakeHero::SecurityPunch(const engine::Vec3& securityPosition, float punchForce) {
    blows.push_back({securityPosition, punchForce, engine::Time::now()});
}

StaffWorld::StaffWorld(const std::string& scene)
    : library(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", registerTypes(types)) {
    world.provide(store.get());
    world.provide(&input);
    input.setScreenSize(1000, 1000);
    world.addSystem(inputFrames);
    world.setSceneBuilder(library.sceneBuilder());
    if (!world.loadSceneNow(scene)) throw std::invalid_argument("no scene \"" + scene + "\"");
    level = game::Locator::Level(world);
}

StaffWorld::StaffWorld()
    : library(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", registerTypes(types)) {
    world.provide(store.get());
    game::ShopLayers::Configure(physics.layers());
    engine::SceneObject& floor = world.createObject("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().setSize({100, 1, 100});
    world.createObject("Session").addComponent<game::GameSession>();
    engine::SceneObject& heroObject = world.createObject("Hero");
    heroObject.setLayer(game::LayersIds::HERO);
    heroObject.setPosition({0, 1, -40});
    heroObject.addComponent<engine::RigidBody>().setKinematic(true);
    heroObject.addComponent<engine::SphereCollider>().setRadius(0.1f);
    hero = &heroObject.addComponent<FakeHero>();
    world.createObject("Locator").addComponent<game::Locator>().SetHeroController(&heroObject);
    engine::SceneObject& shopArea = world.createObject("Shop Area");
    shopArea.addComponent<engine::BoxCollider>().setSize({60, 10, 60});
    shopArea.getComponent<engine::BoxCollider>()->setTrigger(true);
    shopTrigger = &shopArea.addComponent<game::StayTrigger>();
    shopTrigger->SetLayerMask(1 << game::LayersIds::HERO);
    engine::SceneObject& spawnPoint = world.createObject("Hero Spawn");
    spawnPoint.setPosition(heroObject.position());
    level = &world.createObject("Level").addComponent<game::Level>();
    level->SetHeroSpawnPoint(&spawnPoint);
    level->SetHeroTrigger(shopTrigger);
    shopArea.setActive(false);
}

StaffWorld::~StaffWorld() {
    world.unloadAll();
    world.provide<engine::input::InputSystem>(nullptr);
    world.provide<engine::PreferenceStore>(nullptr);
}

engine::SceneObject& StaffWorld::spawn(const std::string& templateName, const engine::Vec3& position,
                                       const std::vector<engine::Vec3>& route) {
    engine::SceneObject* made =
        library.load<engine::Template>(templateName).instantiate(world, position, engine::identityRotation());
    if (!made) throw std::runtime_error("template \"" + templateName + "\" did not build (see the log)");
    engine::SceneObject* container = made->find("Route");
    if (!container && !route.empty()) throw std::runtime_error("template \"" + templateName + "\" has no Route");
    for (const engine::Vec3& point : route) {
        world.createObject("Point", container).setPosition(point);
    }
    return *made;
}

game::SalesmanController& StaffWorld::spawnSalesman(const engine::Vec3& hips, const std::vector<engine::Vec3>& route) {
    auto* salesman =
        spawn("templates/characters/Salesman", hips, route).getComponentInChildren<game::SalesmanController>();
    if (!salesman) throw std::runtime_error("templates/characters/Salesman has no SalesmanController");
    return *salesman;
}

game::SecurityController& StaffWorld::spawnGuard(const engine::Vec3& hips, const std::vector<engine::Vec3>& route) {
    auto* guard = spawn("templates/characters/Security", hips, route).getComponent<game::SecurityController>();
    if (!guard) throw std::runtime_error("templates/characters/Security has no SecurityController");
    return *guard;
}

void StaffWorld::setStealing(bool inShop, bool carrying) {
    // Leaving the shop is taking its trigger away; the level forgets him 0.2 s later.
    shopTrigger->sceneObject().setActive(inShop);
    hero->carrying = carrying;
    for (int i = 0; i < 30 && level->IsHeroInShop() != inShop; ++i) frame();
}

void StaffWorld::runSeconds(double seconds) {
    const double end = world.clock().time + seconds;
    while (world.clock().time < end - 1e-9) frame();
}
