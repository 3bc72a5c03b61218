#pragma once

#include "core/State.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "staff/StaffRoute.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SalesmanController;

// A salesman walks his round: toward each route point in turn, from the one nearest to him on
// entering, and runs away as soon as the hero comes closer than `_minDistToHero`.
class SalesmanStateMovePointByPoint : public State<SalesmanController> {
public:
    static constexpr const char* kName = "SalesmanStateMovePointByPoint";

    void describe(engine::FieldVisitor& visitor);

    void Init(SalesmanController* target, Machine* stateMachine) override;
    void Enter() override;
    void LogicUpdate() override;

    int CurrentPointIndex() const { return _currentPointIndex; }

private:
    float _minDistToHero = 4;
    float _arriveDistance = 0.5f;
    engine::Handle<engine::SceneObject> _pointsContainer;
    StaffRoute _points;
    int _currentPointIndex = 0;
};

}  // namespace game
