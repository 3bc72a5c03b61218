/*
 * Runs the tutorial's state machine from the component's callbacks: creation enters the first
 * step, frames drive LogicUpdate and physics steps drive PhysicsUpdate. The states call back
 * through PauseGameOnTime, which freezes input and the guard in a timed routine.
 */
#include "tutorial/TutorialController.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "input/InputManager.h"

namespace game {

void TutorialController::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "Arrow", _arrow);
    engine::describeField(visitor, "Security", _security);
    engine::describeField(visitor, "StateDestroyRack", StateDestroyRack);
    engine::describeField(visitor, "StateTakeItem", StateTakeItem);
    engine::describeField(visitor, "StateGoToPickup", StateGoToPickup);
}

void TutorialController::onCreate() { TutorialStart(); }

void TutorialController::TutorialStart() {
    _tutorialSM = std::make_unique<TutorStateMachine>();
    // All states need their owner and machine before Initialize, since entering the first one uses
    // its Target at once and a step may change to the next.
    StateDestroyRack.Init(this, _tutorialSM.get());
    StateTakeItem.Init(this, _tutorialSM.get());
    StateGoToPickup.Init(this, _tutorialSM.get());
    _tutorialSM->Initialize(&StateDestroyRack);
}

void TutorialController::onFrame() {
    if (State<TutorialController>* state = _tutorialSM->CurrentState()) state->LogicUpdate();
}

void TutorialController::onStep() {
    if (State<TutorialController>* state = _tutorialSM->CurrentState()) state->PhysicsUpdate();
}

void TutorialController::PauseGameOnTime(float pauseTime) {
    // The old routine must go first, or its end would lift the new pause: a 1 s pause followed 0.5
    // s later by a 3 s one would unfreeze 0.5 s into the latter.
    stopRoutine(_pauseRoutine);
    _pauseRoutine = startRoutine(Pause(pauseTime));
}

engine::Routine TutorialController::Pause(float pauseTime) {
    Freeze(true);
    co_await engine::waitSeconds(pauseTime);
    _pauseRoutine = {};
    Freeze(false);
}

void TutorialController::Freeze(bool frozen) {
    if (InputManager* input = InputManager::Instance(world())) input->SetActive(!frozen);
    if (SecurityController* security = _security.get()) {
        security->PhysicsMovement().SetMoveEnable(!frozen);
    } else if (frozen) {
        // Warns on freezing alone, so a pause without a guard logs once and not again when it
        // ends; input is frozen either way.
        engine::log::warn("[Tutorial] '{}' names no Security to freeze", sceneObject().path());
    }
}

}  // namespace game
