/*
 * Runs timed camera shows by moving the show camera and raising a flag on the camera rig until the
 * time is up. A single show is one routine that waits and lowers the flag. A two-target show
 * starts as a routine for the first hold, then hands over to two chained tweens, the last of which
 * lowers the flag.
 */
#include "world/CameraShowTarget.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"

namespace game {

void CameraShowTarget::describe(engine::FieldVisitor& visitor) {
    Singleton::describe(visitor);
    engine::describeField(visitor, "_cameraForShow", _cameraForShow);
    engine::describeField(visitor, "_animator", _animator);
}

void CameraShowTarget::onCreate() {
    Singleton::onCreate();
    if (!_cameraForShow || !_animator) {
        engine::log::error("[CameraShowTarget] '{}' needs _cameraForShow and _animator; shows only wait",
                           sceneObject().path());
    }
}

void CameraShowTarget::SetShow(bool value) {
    if (_animator) _animator->setBool(engine::FollowCamera::kShowParameter, value);
}

void CameraShowTarget::ShowTarget(engine::SceneObject& target, float showTime) {
    if (_cameraForShow) _cameraForShow->setPosition(target.position());
    // A repeated call drops the earlier wait, so the old timer cannot end the new show early.
    stopRoutine(_showRoutine);
    _showRoutine = startRoutine(Show(showTime));
}

engine::Routine CameraShowTarget::Show(float showTime) {
    SetShow(true);
    co_await engine::waitSeconds(showTime);
    _showRoutine = {};
    SetShow(false);
}

void CameraShowTarget::ShowTwoTarget(engine::SceneObject& firstTarget, engine::SceneObject& secondTarget,
                                     float showTime) {
    if (_cameraForShow) _cameraForShow->setPosition(firstTarget.position());
    stopRoutine(_showTwoTargetRoutine);
    // The second target travels as a handle because it may be destroyed during the first hold.
    _showTwoTargetRoutine = startRoutine(ShowTwo(engine::Handle<engine::SceneObject>(&secondTarget), showTime));
}

engine::Routine CameraShowTarget::ShowTwo(engine::Handle<engine::SceneObject> second, float showTime) {
    // A showTime of 3 gives 1 second each for hold, travel and hold.
    const float part = showTime / 3;
    SetShow(true);
    co_await engine::waitSeconds(part);
    _showTwoTargetRoutine = {};
    // With nowhere to travel, the show ends after its first third.
    if (!_cameraForShow || !second) {
        SetShow(false);
        co_return;
    }
    engine::Handle<CameraShowTarget> self(this);
    // The tweens outlive the routine: stopping it now leaves the travel and the hold running.
    engine::tween::move(*_cameraForShow, second->position(), part)
        .ease(engine::Ease::InOutQuad)
        .onComplete([self, second, part] {
            if (!self || !self->_cameraForShow) return;
            // This tween is the second hold: its destination is where the camera already stands,
            // or the target's newer position if it moved during the travel.
            const engine::Vec3 to = second ? second->position() : self->_cameraForShow->position();
            engine::tween::move(*self->_cameraForShow, to, part).onComplete([self] {
                if (self) self->SetShow(false);
            });
        });
}

}  // namespace game
