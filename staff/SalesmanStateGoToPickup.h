#pragma once

#include "core/State.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {
class FieldVisitor;
class RigidBody;
}  // namespace engine

namespace game {

class SalesmanController;

// A delivered salesman jumps from the stack onto the pickup point's drop spot and tumbles off it;
// he stays here for the rest of the level.
class SalesmanStateGoToPickup : public State<SalesmanController> {
public:
    static constexpr const char* kName = "SalesmanStateGoToPickup";

    void describe(engine::FieldVisitor& visitor);

    void Init(SalesmanController* target, Machine* stateMachine) override;
    void Enter() override;
    void Exit() override;

    bool IsCurrentState() const { return _isCurrentState; }
    void SetEndPos(engine::SceneObject& endPos) { _endPos = &endPos; }

private:
    void OnJumpEnd();

    float _jumpDuration = 0.3f;
    engine::Handle<engine::RigidBody> _body;
    // Every body of his ragdoll, the hips among them.
    std::vector<engine::Handle<engine::RigidBody>> _bodyParts;
    engine::Handle<engine::SceneObject> _endPos;
    bool _isCurrentState = false;
};

}  // namespace game
