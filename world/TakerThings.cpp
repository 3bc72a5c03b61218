/*
 * Turns the hero's presence in a zone into timed deliveries. The trigger calls OnInteract
 * repeatedly while he stands there; each call passes the delay check, takes one item from the
 * hero, sends it to the drop spot, and only then advances the level and restarts the delay.
 */
#include "world/TakerThings.h"

#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "world/IDeliverable.h"

namespace game {

void TakerThings::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_trigger", _trigger);
    engine::describeField(visitor, "_destPoint", _destPoint);
    engine::describeField(visitor, "_takeDelay", _takeDelay);
}

std::optional<engine::DataProblem> TakerThings::checkData() const {
    if (!_trigger) return engine::DataProblem{"_trigger", "a pickup needs its unloading zone"};
    if (!_destPoint) return engine::DataProblem{"_destPoint", "a pickup needs its drop spot"};
    return std::nullopt;
}

void TakerThings::onCreate() {
    if (StayTrigger* trigger = _trigger.get()) {
        trigger->OnInteractObject.Add(Handler<engine::SceneObject&>(this, &TakerThings::OnInteract));
    } else {
        engine::log::warn("[TakerThings] '{}' has no _trigger; it never takes anything.", sceneObject().path());
    }
}

// Removes the same object and method pair that onCreate added, so the trigger keeps no handler to
// a destroyed component.
void TakerThings::onDestroy() {
    if (StayTrigger* trigger = _trigger.get()) {
        trigger->OnInteractObject.Remove(Handler<engine::SceneObject&>(this, &TakerThings::OnInteract));
    }
}

void TakerThings::OnInteract(engine::SceneObject&) {
    const float now = engine::Time::now();
    // With a delay of 1 and the last delivery at 10.0, a call at 10.5 is refused and one at 11.0
    // goes through.
    if (now < _timeLastTake + _takeDelay) return;
    IHero* hero = Locator::HeroController(world());
    engine::SceneObject* dest = _destPoint.get();
    // Checked before GiveAwayThing, because an item taken off the stack with no drop spot would
    // have nowhere to go.
    if (hero == nullptr || dest == nullptr) {
        // Once: the zone asks every step while the hero stands in it.
        if (!_warnedCannotTake) {
            engine::log::warn("[TakerThings] '{}' has no {}; it takes nothing.", sceneObject().path(),
                              hero == nullptr ? "hero in the locator" : "_destPoint");
            _warnedCannotTake = true;
        }
        return;
    }
    engine::Handle<engine::SceneObject> item = hero->GiveAwayThing();
    engine::SceneObject* object = item.get();
    // An empty stack leaves the time untouched, so the next item he brings is taken without a new
    // wait.
    if (object == nullptr) return;
    if (IDeliverable* deliverable = SceneObjectExtensions::GetInterface<IDeliverable>(*object)) {
        deliverable->GoToPickup(*dest);
    } else {
        engine::log::warn("[TakerThings] '{}' is neither a good nor a salesman; it is dropped from the stack.",
                          object->path());
        // No progress is counted and the delay does not restart, so the next call may take another
        // item.
        return;
    }
    if (game::Level* level = Locator::Level(world())) {
        level->ModifyLevelProgress(1);
    } else {
        engine::log::warn("[TakerThings] No level in the scene; the delivery of '{}' counts nothing.", object->path());
    }
    // Reached even without a level, so the pace of deliveries stays the same.
    _timeLastTake = now;
}

}  // namespace game
