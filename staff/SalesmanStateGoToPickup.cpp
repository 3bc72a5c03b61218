#include "staff/SalesmanStateGoToPickup.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "model/MyVibration.h"
#include "staff/SalesmanController.h"
#include "staff/StaffTotals.h"

namespace game {

namespace {
// The landing push sends him off the drop spot toward world −X, spinning.
const engine::Vec3 kLandingPush{-50, 0, 0};
constexpr float kLandingTorque = 100;
constexpr float kJumpHeight = 1;
}  // namespace

void SalesmanStateGoToPickup::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_jumpDuration", _jumpDuration);
}

void SalesmanStateGoToPickup::Init(SalesmanController* target, Machine* stateMachine) {
    State::Init(target, stateMachine);
    _body = Target->PhysicsAnimator().HipsBody();
    _bodyParts.clear();
    for (const engine::Handle<engine::JointTarget>& joint : Target->PhysicsAnimator().Ragdoll().All()) {
        if (engine::RigidBody* part = RagdollTargets::BodyOf(joint)) _bodyParts.emplace_back(part);
    }
    _isCurrentState = false;
}

void SalesmanStateGoToPickup::Enter() {
    State::Enter();
    _isCurrentState = true;
    CountInTotals(Target->world(), &RunTotals::SalesmenDelivered);
    if (!_body) return;
    _body->setKinematic(true);
    _body->setVelocity(engine::Vec3{0});
    engine::SceneObject& hips = _body->sceneObject();
    engine::tween::killTweensOf(hips);
    if (!_endPos) {
        engine::log::error("[SalesmanStateGoToPickup] No landing point was set; {} drops where he is",
                           Target->sceneObject().path());
        OnJumpEnd();
    } else {
        engine::tween::jump(hips, _endPos->position(), kJumpHeight, 1, _jumpDuration)
            .ease(engine::Ease::Linear)
            .onComplete([this] { OnJumpEnd(); });
    }
    MyVibration::Haptic(Target->world(), MyHapticTypes::LightImpact);
}

void SalesmanStateGoToPickup::OnJumpEnd() {
    if (!_body) return;
    _body->setKinematic(false);
    // The limbs trail the kinematic jump at its speed; a body that kept it would slide on for metres
    // (and off the edge of a small floor), so the whole body lands from rest.
    for (const engine::Handle<engine::RigidBody>& handle : _bodyParts) {
        if (engine::RigidBody* part = handle.get()) {
            part->setVelocity(engine::Vec3{0});
            part->setAngularVelocity(engine::Vec3{0});
        }
    }
    _body->addForce(kLandingPush, engine::ForceMode::Force);
    _body->addTorque(kLandingTorque * engine::random::onUnitSphere(), engine::ForceMode::Force);
}

void SalesmanStateGoToPickup::Exit() {
    State::Exit();
    _isCurrentState = false;
}

}  // namespace game
