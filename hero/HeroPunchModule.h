#pragma once

#include "core/Module.h"
#include "core/StayTrigger.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cstddef>

namespace engine {
class FieldVisitor;
}

namespace game {

class HeroController;

// The hero's kick: whenever the punch zone has reported a rack within the last 0.2 s he strikes, at
// most once per `_delayBetweenPunch`. A strike poses the left thigh for `_delayBeforeHit` seconds and
// halfway through looks in a capsule in front of him for one rack to break or one salesman (not yet
// stunned) to stun, with a hit effect from the pool on the salesman.
class HeroPunchModule : public Module<HeroController> {
public:
    static constexpr float kDefaultDelayBetweenPunch = 2;
    static constexpr float kDefaultDelayBeforeHit = 0.2f;
    // A rack reported within this long keeps the hero striking.
    static constexpr float kRackMemory = 0.2f;
    static constexpr std::size_t kHitBufferSize = 20;

    void describe(engine::FieldVisitor& visitor);

    void Init(HeroController* target) override;
    void StepUpdate() override;
    void DestroyModule() override;

    // Start of the last strike, in seconds of the game clock.
    float TimeLastPunch() const { return _timeLastPunch; }

private:
    void OnRackStay(engine::SceneObject& obj);
    engine::Routine Strike();
    void Hit();

    engine::Handle<StayTrigger> _rackTrigger;
    engine::Handle<engine::SceneObject> _capsuleCenter1;
    engine::Handle<engine::SceneObject> _capsuleCenter2;
    engine::Handle<engine::SceneObject> _capsuleRadius;
    int _rackLayer = 0;
    float _delayBetweenPunch = kDefaultDelayBetweenPunch;
    float _delayBeforeHit = kDefaultDelayBeforeHit;
    engine::Vec3 _leftLegRotationInPunch{0};
    engine::Handle<engine::Template> _particlesTemplate;
    float _timeLastPunch = 0;
    float _timeLastRackStay = 0;
    engine::RoutineHandle _punchRoutine;
};

}  // namespace game
