#pragma once

#include "core/State.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "staff/StaffRoute.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SecurityController;

// A guard walks his round, from the point nearest to him on entering, with the club down at his
// side; the moment the hero steals he gives chase.
class SecurityStateMovePointByPoint : public State<SecurityController> {
public:
    static constexpr const char* kName = "SecurityStateMovePointByPoint";

    void describe(engine::FieldVisitor& visitor);

    void Init(SecurityController* target, Machine* stateMachine) override;
    void Enter() override;
    void LogicUpdate() override;

    int CurrentPointIndex() const { return _currentPointIndex; }

private:
    float _arriveDistance = 0.5f;
    engine::Handle<engine::SceneObject> _pointsContainer;
    StaffRoute _points;
    int _currentPointIndex = 0;
};

}  // namespace game
