#pragma once

#include "core/State.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "world/Thing.h"

namespace game {

class TutorialController;

// Last step: carry the good to the car. On entry the camera shows the guard, then the car, while
// input and the guard are frozen. The machine rests here once the good is delivered.
class TutorStateGoToPickup : public State<TutorialController> {
public:
    static constexpr float kDefaultShowTime = 3;

    void describe(engine::FieldVisitor& visitor);
    void Enter() override;
    void LogicUpdate() override;

private:
    engine::Handle<engine::SceneObject> _securityShowPos;
    engine::Handle<engine::SceneObject> _carShowPos;
    engine::Handle<engine::SceneObject> _carArrowPos;
    float _showTime = kDefaultShowTime;
    engine::Handle<Thing> _thing;
};

}  // namespace game
