#pragma once

#include "core/State.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SalesmanController;

// A knocked-down salesman lies curled up. The hero's stack may take him `_delayBeforeHeroTake` after
// his fall (with a full take bar); untaken, he gets up after `_delayBeforeUp` unless `IsUpEnable` is off.
class SalesmanStateInStun : public State<SalesmanController> {
public:
    static constexpr const char* kName = "SalesmanStateInStun";

    void describe(engine::FieldVisitor& visitor);

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    bool IsCurrentState() const { return _isCurrentState; }
    bool CanHeroTake() const;
    float YOffset() const { return _yOffset; }
    // Hands the salesman to the carry point `point` once the take delay has passed; the caller has
    // checked that he lies stunned with a full bar.
    void TryHeroTake(engine::SceneObject& point);

    bool IsUpEnable = true;

private:
    float _yOffset = 0.5f;
    float _delayBeforeHeroTake = 0.5f;
    float _delayBeforeUp = 2;
    bool _isCurrentState = false;
    float _timeStartState = 0;
};

}  // namespace game
