#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "staff/SecurityController.h"
#include "tutorial/TutorStateDestroyRack.h"
#include "tutorial/TutorStateGoToPickup.h"
#include "tutorial/TutorStateMachine.h"
#include "tutorial/TutorStateTakeItem.h"
#include "tutorial/TutorialArrow.h"

#include <memory>

namespace game {

// The guided first theft, part of the level that carries it: break the rack, take the good, carry it
// to the car, with an arrow to the target and two camera shots that freeze input and one guard.
// It keeps no record and runs on every load of its level.
class TutorialController : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onStep() override;
    void onFrame() override;

    // Freezes input and the guard for `pauseTime` seconds; a new pause replaces a running one.
    void PauseGameOnTime(float pauseTime);

    TutorialArrow* Arrow() const { return _arrow.get(); }
    TutorStateMachine& TutorialSM() { return *_tutorialSM; }
    TutorStateDestroyRack StateDestroyRack;
    TutorStateTakeItem StateTakeItem;
    TutorStateGoToPickup StateGoToPickup;

private:
    void TutorialStart();
    engine::Routine Pause(float pauseTime);
    void Freeze(bool frozen);

    engine::Handle<TutorialArrow> _arrow;
    engine::Handle<SecurityController> _security;
    std::unique_ptr<TutorStateMachine> _tutorialSM;
    engine::RoutineHandle _pauseRoutine;
};

}  // namespace game
