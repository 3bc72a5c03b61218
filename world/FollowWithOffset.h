#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Keeps its object at a fixed world offset from `_target` every frame; the rotation is left alone.
// Without a target it stays where it is and says so once.
class FollowWithOffset : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onFrame() override;

    void SetTarget(engine::SceneObject* target) { _target = engine::Handle<engine::SceneObject>(target); }
    void SetOffset(const engine::Vec3& offset) { _offset = offset; }

private:
    engine::SceneObject& CachedTransform();

    engine::Handle<engine::SceneObject> _target;
    engine::Vec3 _offset{0, 0, 0};  // world axes
    engine::Handle<engine::SceneObject> _cachedTransform;
    bool _warnedNoTarget = false;
};

}  // namespace game
