/*
 * Wires the world's services and systems together and measures the physics steps from outside. Two
 * brackets share one meter: the first notes the clock and the allocation count, the second adds
 * the differences to the totals. The order of the constructor's calls matters, since it places the
 * brackets round the physics.
 */
#include "tests/support/program/ProgramWorld.h"

#include "app/GameTypes.h"
#include "world/ShopLayers.h"

#include <filesystem>

void StepBracket::physicsStep(float) {
    if (!_stop) {
        _meter.allocationsAtStart = _meter.allocations();
        _meter.startedAt = std::chrono::steady_clock::now();
        return;
    }
    _meter.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - _meter.startedAt).count();
    _meter.allocationsInSteps += _meter.allocations() - _meter.allocationsAtStart;
    ++_meter.steps;
}

ProgramWorld::ProgramWorld() {
    world.provide(&store);
    world.provide(&input);
    input.setScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    world.addSystem(inputFrames);
    world.addSystem(stepStart);
    // Built between the two brackets; moved elsewhere, the meter would time something other than
    // physics.
    physics = std::make_unique<engine::PhysicsSystem>(world);
    game::ShopLayers::Configure(physics->layers());
    world.addSystem(stepStop);
    tweens = std::make_unique<engine::TweenSystem>(world);
    registerAllTypes(types);
    content =
        std::make_unique<engine::ContentLibrary>(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types);
    world.setSceneBuilder(content->sceneBuilder());
}

ProgramWorld::~ProgramWorld() {
    world.unloadAll();
    tweens.reset();
    physics.reset();
    // The input system is declared after the world and so dies before it; the world must not keep
    // a pointer to it.
    world.provide<engine::input::InputSystem>(nullptr);
    world.provide<engine::PreferenceStore>(nullptr);
}
