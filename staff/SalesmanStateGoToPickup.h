#pragma once

#include "core/State.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "staff/RagdollCarry.h"

#include <vector>

namespace engine {
class FieldVisitor;
class RigidBody;
}  // namespace engine

namespace game {

class SalesmanController;

// A delivered salesman jumps from the stack onto the pickup point's drop spot and tumbles off it;
// he stays here for the rest of the level. The jump moves his kinematic hips once per physics step
// along the arc, his limbs carried along with them.
class SalesmanStateGoToPickup : public State<SalesmanController> {
public:
    static constexpr const char* kName = "SalesmanStateGoToPickup";

    void describe(engine::FieldVisitor& visitor);

    void Init(SalesmanController* target, Machine* stateMachine) override;
    void Enter() override;
    void PhysicsUpdate() override;
    void Exit() override;

    bool IsCurrentState() const { return _isCurrentState; }
    void SetEndPos(engine::SceneObject& endPos) { _endPos = &endPos; }

private:
    void OnJumpEnd();
    engine::Vec3 JumpPosition(float progress) const;
    // The angular velocity that `angularImpulse` gives the whole body turning about `center` as one.
    engine::Vec3 WholeBodySpin(const engine::Vec3& center, const engine::Vec3& angularImpulse) const;

    float _jumpDuration = 0.3f;
    engine::Handle<engine::RigidBody> _body;
    // Every body of his ragdoll, the hips among them.
    std::vector<engine::Handle<engine::RigidBody>> _bodyParts;
    RagdollCarry _carry;
    engine::Handle<engine::SceneObject> _endPos;
    bool _isCurrentState = false;
    bool _isJumping = false;
    bool _isOnSpot = false;  // the last step ended the jump on the drop spot
    double _jumpStartTime = 0;
    engine::Vec3 _jumpStart{0};
    engine::Vec3 _jumpEnd{0};
};

}  // namespace game
