#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "ui/ProgressBarWidget.h"

namespace game {

// A progress bar in the world (on a world-space canvas) that turns to the main camera every frame
// and, when `_followPoint` is set, stands at that point's world position plus `_offset` (world axes).
// Subclasses that extend the frame update call this one first.
class ProgressBarLookAtCameraWidget : public ProgressBarWidget {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onFrame() override;

    void SetFollowPoint(engine::SceneObject* point) { _followPoint = engine::Handle<engine::SceneObject>(point); }
    void SetOffset(const engine::Vec3& offset) { _offset = offset; }

private:
    engine::SceneObject& CachedTransform();

    engine::Handle<engine::SceneObject> _followPoint;
    engine::Vec3 _offset{0, 0, 0};
    engine::Handle<engine::SceneObject> _cachedTransform;
    bool _warnedNoCamera = false;
};

}  // namespace game
