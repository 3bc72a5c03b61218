#include "staff/SecurityController.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "flow/Level.h"
#include "flow/Locator.h"

namespace game {

void SecurityController::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_physicsAnimator", _physicsAnimator);
    engine::describeField(visitor, "_physicsMovement", _physicsMovement);
    engine::describeField(visitor, "_punchModule", _punchModule);
    engine::describeField(visitor, "StateChaseToHero", StateChaseToHero);
    engine::describeField(visitor, "StateMovePointByPoint", StateMovePointByPoint);
}

void SecurityController::onStart() {
    _physicsAnimator.Init(this);
    _physicsMovement.Init(this);
    _punchModule.Init(this);
    SecuritySM = SecurityStateMachine{};
    StateChaseToHero.Init(this, &SecuritySM);
    StateMovePointByPoint.Init(this, &SecuritySM);
    SecuritySM.Initialize(&StateMovePointByPoint);
}

void SecurityController::onFrame() {
    _physicsAnimator.FrameUpdate();
    _physicsMovement.FrameUpdate();
    _punchModule.FrameUpdate();
    if (State<SecurityController>* state = SecuritySM.CurrentState()) state->LogicUpdate();
}

void SecurityController::onStep() {
    _physicsAnimator.StepUpdate();
    _physicsMovement.StepUpdate();
    _punchModule.StepUpdate();
    if (State<SecurityController>* state = SecuritySM.CurrentState()) state->PhysicsUpdate();
}

void SecurityController::onDestroy() {
    _physicsAnimator.DestroyModule();
    _physicsMovement.DestroyModule();
    _punchModule.DestroyModule();
}

bool SecurityController::HeroIsStealing() const {
    const Level* level = Locator::Level(world());
    const IHero* hero = Locator::HeroController(world());
    return level && level->IsHeroInShop() && hero && hero->HaveThing();
}

engine::Vec3 SecurityController::HipsPosition() const {
    const engine::RigidBody* hips = _physicsAnimator.HipsBody();
    return hips ? hips->position() : sceneObject().position();
}

const char* SecurityController::CurrentStateName() const {
    const State<SecurityController>* state = SecuritySM.CurrentState();
    if (state == &StateChaseToHero) return SecurityStateChaseToHero::kName;
    if (state == &StateMovePointByPoint) return SecurityStateMovePointByPoint::kName;
    return "";
}

}  // namespace game
