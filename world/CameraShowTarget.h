#pragma once

#include "core/Singleton.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

// Takes the camera away from the hero for a moment: places the show camera on a target and sets the
// rig's "is-show-target" for the length of the show; the rig blends between its two cameras. A
// two-target show holds the first target, travels to the second and holds it, a third of the time each.
class CameraShowTarget : public Singleton<CameraShowTarget> {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    void ShowTarget(engine::SceneObject& target, float showTime);
    void ShowTwoTarget(engine::SceneObject& firstTarget, engine::SceneObject& secondTarget, float showTime);

    void SetCameraForShow(engine::SceneObject* camera) { _cameraForShow = camera; }
    void SetAnimator(engine::FollowCamera* rig) { _animator = rig; }

private:
    void SetShow(bool value);
    engine::Routine Show(float showTime);
    engine::Routine ShowTwo(engine::Handle<engine::SceneObject> second, float showTime);

    engine::Handle<engine::SceneObject> _cameraForShow;
    engine::Handle<engine::FollowCamera> _animator;
    engine::RoutineHandle _showRoutine;
    engine::RoutineHandle _showTwoTargetRoutine;
};

}  // namespace game
