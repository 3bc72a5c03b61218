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
// he stays here for the rest of the level, on the delivered layer (ShopLayers). The jump moves his
// kinematic hips once per physics step along the arc, his limbs carried along with them, his
// colliders off until he lands: falling from the stack at up to 20 m/s, his limbs swept through the
// hero and the guards beside the car and tore their joints and his own up to 8 cm apart.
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
    // Moves his colliders to the delivered layer. Called while he rides the stack, whose colliders
    // are off: a collider that changes layer while on leaves the physics world and comes back, and
    // for that step the limbs it leaves behind lose hold of the hips.
    void JoinDelivered();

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
    // The objects of his colliders: his own and his limbs'.
    std::vector<engine::Handle<engine::SceneObject>> _layered;
    engine::Handle<engine::SceneObject> _endPos;
    bool _isCurrentState = false;
    bool _isJumping = false;
    bool _isOnSpot = false;  // the last step ended the jump on the drop spot
    double _jumpStartTime = 0;
    engine::Vec3 _jumpStart{0};
    engine::Vec3 _jumpEnd{0};
};

}  // namespace game
