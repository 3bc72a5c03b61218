/*
 * Wires a guard together and passes the host's start, frame, step and destroy calls to his modules
 * and state machine. The two states reach the modules and each other through this component, and
 * both ask HeroIsStealing to decide when to swap between round and chase.
 */
#include "staff/SecurityController.h"

#include "core/ModuleHost.h"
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
    ModuleHost<SecurityController>::Init(Modules(), this);
    // The machine is reset before the states are given its address, and the first state is set
    // last, when both states are ready to be entered.
    SecuritySM = SecurityStateMachine{};
    StateChaseToHero.Init(this, &SecuritySM);
    StateMovePointByPoint.Init(this, &SecuritySM);
    SecuritySM.Initialize(&StateMovePointByPoint);
}

void SecurityController::onFrame() { ModuleHost<SecurityController>::Frame(Modules(), SecuritySM); }

void SecurityController::onStep() { ModuleHost<SecurityController>::Step(Modules(), SecuritySM); }

void SecurityController::onDestroy() { ModuleHost<SecurityController>::Destroy(Modules()); }

bool SecurityController::HeroIsStealing() const {
    // A missing level or hero counts as no theft, which sends a chasing guard back to his round.
    const Level* level = Locator::Level(world());
    const IHero* hero = Locator::HeroController(world());
    return level && level->IsHeroInShop() && hero && hero->HaveThing();
}

engine::Vec3 SecurityController::HipsPosition() const {
    const engine::RigidBody* hips = _physicsAnimator.HipsBody();
    return hips ? hips->position() : sceneObject().position();
}

const char* SecurityController::CurrentStateName() const {
    // The states are members of this component, so comparing addresses is enough to tell which one
    // is current.
    const State<SecurityController>* state = SecuritySM.CurrentState();
    if (state == &StateChaseToHero) return SecurityStateChaseToHero::kName;
    if (state == &StateMovePointByPoint) return SecurityStateMovePointByPoint::kName;
    return "";
}

}  // namespace game
