/*
 * Runs a guard's chase and his punches. LogicUpdate steers him toward the hero each frame and, in
 * range, asks TryStartPunch to start the Punch coroutine, which poses the arm over time and calls
 * HitHero at the blow. _isInPunch links the two: while it is set, the end of the theft does not
 * end the chase. Exit stops the coroutine and clears the flag.
 */
#include "staff/SecurityStateChaseToHero.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "flow/Locator.h"
#include "staff/SecurityController.h"
#include "staff/StaffRoute.h"
#include "staff/StaffTotals.h"

#include <glm/geometric.hpp>

#include <array>

namespace game {

void SecurityStateChaseToHero::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_redLight", _redLight);
    engine::describeField(visitor, "_hitParticles", _hitParticles);
    engine::describeRequired(visitor, "_hitCenter", _hitCenter);
    engine::describeField(visitor, "_hitRadius", _hitRadius);
    engine::describeField(visitor, "_hitMask", _hitMask);
    engine::describeField(visitor, "_hitForce", _hitForce);
    engine::describeField(visitor, "_rotationInMove", _rotationInMove);
    engine::describeField(visitor, "_rotationInSwing", _rotationInSwing);
    engine::describeField(visitor, "_rotationInPunch", _rotationInPunch);
    engine::describeField(visitor, "_delayAfterSwing", _delayAfterSwing);
    engine::describeField(visitor, "_delayAfterPunch", _delayAfterPunch);
    engine::describeField(visitor, "_delayBetweenPunches", _delayBetweenPunches);
    engine::describeField(visitor, "_minDistForPunch", _minDistForPunch);
    engine::describeField(visitor, "_minDistToHero", _minDistToHero);
}

void SecurityStateChaseToHero::Enter() {
    State::Enter();
    // Checked before the arm and the light are touched, so an entry without a theft changes
    // neither.
    if (!Target->HeroIsStealing()) {
        StateMachine->ChangeState(&Target->StateMovePointByPoint);
        return;
    }
    // The arm has to leave the walk first: that call starts a crossfade, which the pose given next
    // then joins instead of starting its own.
    Target->PhysicsAnimator().SetRightArmAnimEnable(false);
    Target->PhysicsAnimator().SetRightArmRotation(_rotationInMove);
    ShowRedLight(true);
}

void SecurityStateChaseToHero::LogicUpdate() {
    State::LogicUpdate();
    const IHero* hero = Locator::HeroController(Target->world());
    // A punch under way outlasts the theft, but a missing hero ends the chase even in mid-punch.
    if ((!Target->HeroIsStealing() && !_isInPunch) || !hero) {
        StateMachine->ChangeState(&Target->StateMovePointByPoint);
        return;
    }
    engine::Vec3 v = hero->HipsPosition() - Target->HipsPosition();
    // Height is dropped, so a hero above or below counts as near when he is close on the ground
    // plane.
    v.y = 0;
    const float squared = glm::dot(v, v);
    SecurityPhysicsMovementModule& movement = Target->PhysicsMovement();
    // Squared distances save the root. With limits of 0.2 and 0.5, a hero 0.3 away gives 0.09:
    // above 0.04, so the guard still closes in, and below 0.25, so he may punch as well.
    if (squared > _minDistToHero * _minDistToHero) {
        movement.SetDirection(NormalizedOrZero(v));
    } else {
        // Must come before MoveRotation, which ignores a heading while the direction is not zero.
        movement.SetDirection(engine::Vec3{0});
        const engine::Vec3 toHero = NormalizedOrZero(v);
        // Standing on the hero's spot leaves no way to face: the heading stays.
        if (toHero != engine::Vec3{0}) movement.MoveRotation(glm::inverse(engine::lookRotation(toHero)));
    }
    if (squared < _minDistForPunch * _minDistForPunch) TryStartPunch();
}

void SecurityStateChaseToHero::TryStartPunch() {
    // The delay counts from the start of the last punch, and leaving the chase does not reset it.
    // With delays of 0.5, 0.5 and 2, a punch begun at 10 lands at 10.5, has the arm back at 11 and
    // allows the next at 12.
    if (engine::Time::now() < _timeStartPunch + _delayBetweenPunches) return;
    // The previous coroutine may still be in its closing wait; nothing follows that wait, so
    // stopping it loses nothing.
    Target->stopRoutine(_punchRoutine);
    _punchRoutine = Target->startRoutine(Punch());
}

engine::Routine SecurityStateChaseToHero::Punch() {
    SecurityPhysicsAnimatorModule& animator = Target->PhysicsAnimator();
    _isInPunch = true;
    _timeStartPunch = engine::Time::now();
    animator.SetRightArmRotation(_rotationInSwing);
    co_await engine::waitSeconds(_delayAfterSwing);
    animator.SetRightArmRotation(_rotationInPunch);
    // The hit is tested only now, after the wind-up, so a hero who has moved out of reach by then
    // is missed.
    HitHero();
    if (_hitParticles) {
        // Off and on again, so a blow that lands while the last one's effect still shows plays it anew.
        _hitParticles->setActive(false);
        _hitParticles->setActive(true);
    }
    co_await engine::waitSeconds(_delayAfterPunch);
    animator.SetRightArmRotation(_rotationInMove);
    _isInPunch = false;
    co_await engine::waitSeconds(_delayBetweenPunches);
}

void SecurityStateChaseToHero::HitHero() {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::of(Target->world());
    IHero* hero = Locator::HeroController(Target->world());
    if (!_hitCenter || !physics || !hero) {
        engine::log::error("[SecurityStateChaseToHero] {} has no hit centre, physics or hero; the blow hits nothing",
                           Target->sceneObject().name());
        return;
    }
    std::array<engine::Collider*, kHitBufferSize> found{};
    const int count =
        physics->overlapSphere(_hitCenter->position(), _hitRadius, found, static_cast<std::uint32_t>(_hitMask));
    // Only the number of colliders matters, not which they are: anything the mask lets through
    // inside the sphere counts as a hit on the hero.
    if (count == 0) return;
    hero->SecurityPunch(Target->HipsPosition(), _hitForce);
    CountInTotals(Target->world(), &RunTotals::ClubHits);
}

void SecurityStateChaseToHero::Exit() {
    State::Exit();
    // The arm may stop in mid-swing; entering the round gives it back to the walk animation.
    Target->stopRoutine(_punchRoutine);
    // A punch cut short must not hold the chase open the next time round.
    _isInPunch = false;
    ShowRedLight(false);
}

void SecurityStateChaseToHero::ShowRedLight(bool show) {
    if (_redLight) _redLight->setActive(show);
}

}  // namespace game
