/*
 * Implements the tutorial's three steps, which run in order: break the rack, take the good, carry
 * it to the car. Each step sets the arrow on entry, polls its goal in LogicUpdate and asks the
 * state machine for the next step once the goal is met. Camera shots are paired with a pause of
 * the controller, given the same time value. Handles may be empty, so they are tested before use.
 */
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "tutorial/TutorialController.h"
#include "world/CameraShowTarget.h"

namespace game {

namespace {

// A null target is passed on and clears the arrow's goal, while a tutorial without an arrow is
// skipped quietly.
void pointArrow(TutorialController& tutorial, engine::SceneObject* target) {
    if (TutorialArrow* arrow = tutorial.Arrow()) arrow->SetTarget(target);
}

}  // namespace

void TutorStateDestroyRack::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_rack", _rack);
    engine::describeField(visitor, "_cameraShowRackPos", _cameraShowRackPos);
    engine::describeField(visitor, "_timeShowRack", _timeShowRack);
}

// The arrow points at the rack from the outset; the camera shot waits for the level's start event.
void TutorStateDestroyRack::Enter() {
    if (game::Level* level = Locator::Level(Target->world())) {
        _startSubscription = level->OnStartGameProcess.Subscribe(Handler<>([this] { OnStartGameProcess(); }));
    } else {
        engine::log::warn("[Tutorial] no level to wait for; the rack shot never comes");
    }
    pointArrow(*Target, _rack ? &_rack->sceneObject() : nullptr);
}

void TutorStateDestroyRack::OnStartGameProcess() {
    // The rack can be broken before play starts, and then there is nothing to show. With an empty
    // handle LogicUpdate could not leave this step, so the start event moves the tutorial on.
    if (!_rack || _rack->IsDestroyed()) {
        StateMachine->ChangeState(&Target->StateTakeItem);
        return;
    }
    pointArrow(*Target, &_rack->sceneObject());
    if (CameraShowTarget* camera = CameraShowTarget::Instance(Target->world()); camera && _cameraShowRackPos) {
        camera->ShowTarget(*_cameraShowRackPos, _timeShowRack);
    }
    Target->PauseGameOnTime(_timeShowRack);
}

void TutorStateDestroyRack::LogicUpdate() {
    if (_rack && _rack->IsDestroyed()) StateMachine->ChangeState(&Target->StateTakeItem);
}

// Ends the subscription with the step, so a later start event cannot call back into a state that
// has been left.
void TutorStateDestroyRack::Exit() {
    if (_startSubscription) _startSubscription->Dispose();
    _startSubscription.reset();
}

void TutorStateTakeItem::describe(engine::FieldVisitor& visitor) { engine::describeField(visitor, "_thing", _thing); }

void TutorStateTakeItem::Enter() {
    // The good may already be in hand on entry. The return keeps this step from turning the arrow
    // back to the good after the change.
    if (_thing && _thing->IsConnected()) {
        StateMachine->ChangeState(&Target->StateGoToPickup);
        return;
    }
    pointArrow(*Target, _thing ? &_thing->sceneObject() : nullptr);
}

void TutorStateTakeItem::LogicUpdate() {
    if (_thing && _thing->IsConnected()) StateMachine->ChangeState(&Target->StateGoToPickup);
}

void TutorStateGoToPickup::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_securityShowPos", _securityShowPos);
    engine::describeField(visitor, "_carShowPos", _carShowPos);
    engine::describeField(visitor, "_carArrowPos", _carArrowPos);
    engine::describeField(visitor, "_showTime", _showTime);
    engine::describeField(visitor, "_thing", _thing);
}

void TutorStateGoToPickup::Enter() {
    pointArrow(*Target, _carArrowPos.get());
    if (CameraShowTarget* camera = CameraShowTarget::Instance(Target->world());
        camera && _securityShowPos && _carShowPos) {
        camera->ShowTwoTarget(*_securityShowPos, *_carShowPos, _showTime);
    }
    // The pause applies even when the camera or one of its two positions is absent and no shot is
    // played.
    Target->PauseGameOnTime(_showTime);
}

void TutorStateGoToPickup::LogicUpdate() {
    TutorialArrow* arrow = Target->Arrow();
    if (!arrow) return;
    // Delivery is tested first because it ends the guidance: the arrow object is switched off.
    // Until then the arrow points at the car while the good is carried and back at the good if it
    // is lost.
    if (_thing && _thing->IsInPickup()) {
        arrow->sceneObject().setActive(false);
        return;
    }
    const bool carried = _thing && _thing->IsConnected();
    arrow->SetTarget(carried ? _carArrowPos.get() : (_thing ? &_thing->sceneObject() : nullptr));
}

}  // namespace game
