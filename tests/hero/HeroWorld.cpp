/*
 * Sets up the world the hero tests run in and gives them shared steps. Construction either loads a
 * named scene or lays out a floor, a session and an input manager by hand. Tests then spawn the
 * hero and goods from templates and push finger events, each followed by a frame so that the game
 * reads it. A missing scene, component or referenced object throws, which stops the test at the
 * cause.
 */
#include "tests/hero/HeroWorld.h"

#include "core/CoreTypes.h"
#include "flow/FlowTypes.h"
#include "hero/HeroController.h"
#include "hero/HeroTypes.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "model/GameSession.h"
#include "model/ModelTypes.h"
#include "staff/StaffTypes.h"
#include "ui/UiTypes.h"
#include "world/Thing.h"
#include "world/WorldTypes.h"

#include <stdexcept>

namespace {

void registerTypes(engine::TypeRegistry& types) {
    game::registerCore(types);
    game::registerModel(types);
    game::registerInput(types);
    game::registerUi(types);
    game::registerFlow(types);
    game::registerWorld(types);
    game::registerStaff(types);
    game::registerHero(types);
}

const engine::Vec2 kScreenCentre{500, 500};

}  // namespace

HeroWorld::HeroWorld(const std::string& scene)
    : HeadlessWorld({.registerGameTypes = registerTypes, .inputFrames = true}) {
    if (scene.empty()) return;
    world.setSceneBuilder(library.sceneBuilder());
    if (!world.loadSceneNow(scene)) throw std::invalid_argument("no scene \"" + scene + "\"");
    inputManager = world.findComponent<game::InputManager>();
}

// Delegating without a scene name returns before any loading, so the small shop is built here on
// an empty world.
HeroWorld::HeroWorld() : HeroWorld(std::string()) {
    addFloor(100);
    world.createObject("Session").addComponent<game::GameSession>();
    inputManager = &world.createObject("Input").addComponent<game::InputManager>();
}

game::Thing& HeroWorld::looseGood(const std::string& name, const engine::Vec3& position) {
    engine::SceneObject& object = spawn("templates/goods/" + name, position);
    frame();  // its first frame reads the Strength stat
    game::Thing* good = object.getComponent<game::Thing>();
    if (!good) throw std::runtime_error("templates/goods/" + name + " has no Thing");
    good->EnableAfterDelay();
    // Cleared after the release, so the good starts from rest whatever speed it had by then.
    good->Body()->setVelocity(engine::Vec3{0});
    return *good;
}

game::HeroController& HeroWorld::spawnHero(const engine::Vec3& hips) {
    game::HeroController* hero = spawn("templates/characters/Hero", hips).getComponent<game::HeroController>();
    if (!hero) throw std::runtime_error("templates/characters/Hero has no HeroController");
    return *hero;
}

void HeroWorld::drag(const engine::Vec2& offset) {
    // Press and move go in separate frames, so the press is read at the centre first. The finger
    // stays down until lift().
    input.push({engine::input::InputEventType::Press, kScreenCentre});
    frame();
    input.push({engine::input::InputEventType::Move, kScreenCentre + offset});
    frame();
}

void HeroWorld::lift() {
    input.push({engine::input::InputEventType::Release});
    frame();
}

void HeroWorld::resolve(const std::vector<engine::JsonFieldReader::Reference>& references, engine::SceneObject& root) {
    for (const engine::JsonFieldReader::Reference& reference : references) {
        engine::SceneObject* object = root.find(reference.path);
        if (!object) throw std::invalid_argument("test edit: no object \"" + reference.path + "\"");
        // The finder picks from the found object what this handle should hold.
        reference.handle->assign(reference.finder(*object));
    }
}
