#pragma once

#include "core/State.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SecurityController;

// A guard chases a stealing hero with his red light on and his club raised, and clubs him from
// `_minDistForPunch`: wind-up, blow (a sphere query at the club; a hit empties the hero's stack and
// knocks him back), arm back, at most one punch per `_delayBetweenPunches`. A punch under way is
// finished even when the theft ends; then he goes back to his round.
class SecurityStateChaseToHero : public State<SecurityController> {
public:
    static constexpr const char* kName = "SecurityStateChaseToHero";
    // The hit query's buffer.
    static constexpr int kHitBufferSize = 20;

    void describe(engine::FieldVisitor& visitor);

    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

    bool IsInPunch() const { return _isInPunch; }
    float TimeStartPunch() const { return _timeStartPunch; }
    engine::SceneObject* RedLight() const { return _redLight.get(); }
    engine::SceneObject* HitParticles() const { return _hitParticles.get(); }

private:
    void TryStartPunch();
    engine::Routine Punch();
    void HitHero();
    void ShowRedLight(bool show);

    engine::Handle<engine::SceneObject> _redLight;
    engine::Handle<engine::SceneObject> _hitParticles;
    engine::Handle<engine::SceneObject> _hitCenter;
    float _hitRadius = 3;
    int _hitMask = 0;
    float _hitForce = 20;
    engine::Vec3 _rotationInMove{0};
    engine::Vec3 _rotationInSwing{0};
    engine::Vec3 _rotationInPunch{0};
    float _delayAfterSwing = 0.5f;
    float _delayAfterPunch = 0.5f;
    float _delayBetweenPunches = 2;
    float _minDistForPunch = 0.5f;
    float _minDistToHero = 0.2f;
    bool _isInPunch = false;
    engine::RoutineHandle _punchRoutine;
    float _timeStartPunch = 0;
};

}  // namespace game
