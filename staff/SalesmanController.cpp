/*
 * Runs one salesman by joining his modules, his state machine and his take bar. The host's calls
 * go to the modules and the current state; calls from outside, such as a punch or a pickup, mostly
 * become state changes. The take bar links the two sides: CanTake notes when it was asked, and
 * each fixed step fills or drains the bar by how recent that question is. The stun state governs
 * it, since outside that state the progress is held at 0.
 */
#include "staff/SalesmanController.h"

#include "core/ModuleHost.h"
#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "flow/Locator.h"
#include "model/GameSession.h"
#include "ui/ProgressBarWidget.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace game {

namespace {
// A question younger than this keeps the take bar filling.
constexpr float kTakeQuestionWindow = 0.1f;
}  // namespace

void SalesmanController::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_progressBar", _progressBar);
    engine::describeField(visitor, "_stun", _stun);
    engine::describeField(visitor, "_physicsMovement", _physicsMovement);
    engine::describeField(visitor, "_physicsAnimator", _physicsAnimator);
    engine::describeField(visitor, "StateInStun", StateInStun);
    engine::describeField(visitor, "StateMovePointByPoint", StateMovePointByPoint);
    engine::describeField(visitor, "StateOnHero", StateOnHero);
    engine::describeField(visitor, "StateRunAway", StateRunAway);
    engine::describeField(visitor, "StateGoToPickup", StateGoToPickup);
}

void SalesmanController::onStart() {
    ModuleHost<SalesmanController>::Init(Modules(), this);
    if (GameSession* session = GameSession::Instance(world())) {
        // The subscription is kept in _trash, so that onDestroy can end it before the handler's
        // object is gone.
        _trash.Retain(
            session->StatsModel().SubscribeOnUpgraded(Handler<StatId>(this, &SalesmanController::OnHeroUpgraded)));
        // Called by hand to read the present strength; otherwise the bar would keep its default
        // time until the next upgrade.
        OnHeroUpgraded(StatId::Strength);
    } else {
        engine::log::error("[SalesmanController] No GameSession in the scene; {}'s take bar fills in {} s",
                           sceneObject().path(), _barSpeed);
    }
    StartSalesmanStateMachine();
}

void SalesmanController::OnHeroUpgraded(StatId id) {
    if (id != StatId::Strength) return;
    // Needs a session: it is reached through the session's own subscription or after onStart has
    // found one. The value is the number of seconds an empty bar takes to fill.
    _barSpeed = GameSession::Instance(world())->StatsModel().GetValue(StatId::Strength, -1);
}

// The order matters: a fresh machine is put in place, each state is given its owner and that
// machine, and only then is the first state entered.
void SalesmanController::StartSalesmanStateMachine() {
    SalesmanSM = SalesmanStateMachine{};
    StateInStun.Init(this, &SalesmanSM);
    StateMovePointByPoint.Init(this, &SalesmanSM);
    StateOnHero.Init(this, &SalesmanSM);
    StateRunAway.Init(this, &SalesmanSM);
    StateGoToPickup.Init(this, &SalesmanSM);
    SalesmanSM.Initialize(&StateMovePointByPoint);
}

void SalesmanController::onFrame() { ModuleHost<SalesmanController>::Frame(Modules(), SalesmanSM); }

void SalesmanController::onStep() {
    ModuleHost<SalesmanController>::Step(Modules(), SalesmanSM);
    // Comes after the modules and the machine have been stepped, so the bar goes by the state they
    // leave behind.
    TakeProgressStep();
}

void SalesmanController::onDestroy() {
    ModuleHost<SalesmanController>::Destroy(Modules());
    _trash.Dispose();
}

bool SalesmanController::CanTake() {
    // Asking has an effect: the time noted here is what keeps the bar filling, so a caller has to
    // go on asking until the answer is true.
    _timeLastTryTake = engine::Time::now();
    return _currentProgress >= 1;
}

void SalesmanController::HeroPunch() {
    // A kick in the middle of the jump would otherwise break off the delivery.
    if (StateGoToPickup.IsCurrentState()) return;
    SalesmanSM.ChangeState(&StateInStun);
}

// Hands the request to the stun state object without testing here whether that state is current.
void SalesmanController::HeroTake(engine::SceneObject& point) { StateInStun.TryHeroTake(point); }

void SalesmanController::DropFromStack() {
    const std::optional<engine::Vec3> hero = HeroHipsPosition();
    // Whether he rides, and how far he must move to be clear, are worked out before the state
    // changes; afterwards the current state is the stun and the answer would be lost. A salesman
    // who is not riding, or a scene without a hero, gives a zero offset and no move.
    const bool riding = SalesmanSM.CurrentState() == &StateOnHero;
    const engine::Vec3 clear = riding && hero ? StateOnHero.ClearOfBoards(*hero) : engine::Vec3{0};
    SalesmanSM.ChangeState(&StateInStun);
    if (clear != engine::Vec3{0}) StateOnHero.MoveOff(clear);
}

void SalesmanController::GoToPickup(engine::SceneObject& destPoint) {
    // The destination is set before the change of state, so the pickup state has it when it is
    // entered.
    StateGoToPickup.SetEndPos(destPoint);
    StateGoToPickup.JoinDelivered();
    // Has to be asked while he is still on the hero, before the change below takes him out of that
    // state.
    if (SalesmanSM.CurrentState() == &StateOnHero) StateOnHero.KeepCollidersOff();
    SalesmanSM.ChangeState(&StateGoToPickup);
}

void SalesmanController::TakeProgressStep() {
    // The share of the bar for one step: with steps of 0.02 s and a bar time of 2 s it is 0.01, so
    // 100 steps fill it.
    const float step = engine::Time::fixedDeltaTime() / _barSpeed;
    if (!StateInStun.IsCurrentState()) {
        ShowBar(false);
        // Each stun starts from an empty bar; progress from an earlier one is not carried over.
        _currentProgress = 0;
        return;
    }
    // A question asked at 5.00 s keeps the bar filling until 5.10 s, so the stack need not ask in
    // each step.
    if (_timeLastTryTake + kTakeQuestionWindow > engine::Time::now()) {
        ShowBar(true);
        // The cap at 1 is also the value CanTake tests for, and it keeps extra waiting from
        // delaying the drain.
        _currentProgress = std::min(1.0f, _currentProgress + step);
    } else {
        // Drains as fast as it fills, so a short break in the questions costs only its own length;
        // the bar is hidden once it is empty.
        _currentProgress -= step;
        if (_currentProgress <= 0) {
            _currentProgress = 0;
            ShowBar(false);
        }
    }
    if (ProgressBarWidget* bar = _progressBar.get()) bar->SetProgress(_currentProgress);
}

void SalesmanController::ShowBar(bool show) {
    if (ProgressBarWidget* bar = _progressBar.get()) bar->sceneObject().setActive(show);
}

engine::Vec3 SalesmanController::HipsPosition() const {
    const engine::RigidBody* hips = _physicsAnimator.HipsBody();
    return hips ? hips->position() : sceneObject().position();
}

std::optional<engine::Vec3> SalesmanController::HeroHipsPosition() const {
    if (const IHero* hero = Locator::HeroController(world())) return hero->HipsPosition();
    return std::nullopt;
}

float SalesmanController::DistanceToHero() const {
    const std::optional<engine::Vec3> hero = HeroHipsPosition();
    // Infinity makes any test for a nearby hero fail, so callers need no separate case for a scene
    // without one.
    return hero ? glm::distance(HipsPosition(), *hero) : std::numeric_limits<float>::infinity();
}

const char* SalesmanController::CurrentStateName() const {
    // The states are members of this object, so comparing addresses is enough to tell which one is
    // current.
    const State<SalesmanController>* state = SalesmanSM.CurrentState();
    if (state == &StateInStun) return SalesmanStateInStun::kName;
    if (state == &StateMovePointByPoint) return SalesmanStateMovePointByPoint::kName;
    if (state == &StateOnHero) return SalesmanStateOnHero::kName;
    if (state == &StateRunAway) return SalesmanStateRunAway::kName;
    if (state == &StateGoToPickup) return SalesmanStateGoToPickup::kName;
    return "";
}

}  // namespace game
