/*
 * Places its object at the target's position plus an offset each frame, with no smoothing.
 */
#include "world/FollowWithOffset.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"

namespace game {

void FollowWithOffset::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_target", _target);
    engine::describeField(visitor, "_offset", _offset);
}

void FollowWithOffset::onFrame() {
    engine::SceneObject* target = _target.get();
    if (!target) {
        if (!_warnedNoTarget) {
            engine::log::warn("FollowWithOffset on '{}' has no _target; it stays where it is", sceneObject().path());
            _warnedNoTarget = true;
        }
        return;
    }
    // Rearms the warning, so losing a target later is reported again.
    _warnedNoTarget = false;
    // A target at (2, 0, 5) with offset (0, 3, -4) puts the object at (2, 3, 1).
    CachedTransform().setPosition(target->position() + _offset);
}

engine::SceneObject& FollowWithOffset::CachedTransform() {
    if (!_cachedTransform) _cachedTransform = engine::Handle<engine::SceneObject>(&sceneObject());
    return *_cachedTransform;
}

}  // namespace game
