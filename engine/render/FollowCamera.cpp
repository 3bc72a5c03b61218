/*
 * Moves a camera rig each late frame in three steps: the focus point follows the target, the show
 * weight moves towards its goal, and the scene object is placed from both. Setting the bool
 * parameter changes only that goal, so the pose changes over the following frames. The focus and
 * the weight are the state carried between frames.
 */
#include "engine/render/FollowCamera.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace engine {

namespace {

// Eases both ends of the blend, with zero slope at 0 and 1: 0.25 becomes 0.0625 * 2.5 = 0.156,
// while 0.5 stays 0.5.
float smoothstep(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

void FollowCamera::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_target", _target);
    describeField(visitor, "_offset", _offset);
    describeField(visitor, "_lookOffset", _lookOffset);
    describeField(visitor, "_smoothTime", _smoothTime);
    describeField(visitor, "_showCamera", _showCamera);
    describeField(visitor, "_showOffset", _showOffset);
    describeField(visitor, "_blendTime", _blendTime);
}

void FollowCamera::onStart() {
    // The first frame starts on the target, not on a glide from wherever the rig was placed.
    followTarget(0);
    place();
}

void FollowCamera::onLateFrame() {
    const float dt = Time::deltaTime();
    // Focus and weight are updated before place() reads them; placing first would show the
    // previous frame's values.
    followTarget(dt);
    advanceBlend(dt);
    place();
}

void FollowCamera::setBool(std::string_view parameter, bool value) {
    if (parameter != kShowParameter) {
        log::warn("FollowCamera on '{}': there is no bool parameter '{}'", sceneObject().path(), parameter);
        return;
    }
    showLive_ = value;
}

bool FollowCamera::getBool(std::string_view parameter) const {
    if (parameter != kShowParameter) {
        log::warn("FollowCamera on '{}': there is no bool parameter '{}'", sceneObject().path(), parameter);
        return false;
    }
    return showLive_;
}

void FollowCamera::followTarget(float dt) {
    SceneObject* target = _target.get();
    // Without a target the focus stays at its last position. The flag limits the warning to one
    // per loss, as finding a target resets it.
    if (!target) {
        if (!warnedNoTarget_) log::warn("FollowCamera on '{}': no target to follow", sceneObject().path());
        warnedNoTarget_ = true;
        return;
    }
    warnedNoTarget_ = false;
    const Vec3 wanted = target->position();
    // The first target found is taken at once, even if it appears long after the start. This
    // branch also keeps a zero smooth time out of the division below.
    if (!hasFocus_ || _smoothTime <= 0) {
        focus_ = wanted;
        hasFocus_ = true;
        return;
    }
    // Exponential smoothing covers the same share of the gap per second at any frame rate: with a
    // smooth time of 0.15 s, 0.15 s of frames closes about 63% of it.
    focus_ = lerp(focus_, wanted, 1 - std::exp(-dt / _smoothTime));
}

void FollowCamera::advanceBlend(float dt) {
    const float goal = showLive_ ? 1.0f : 0.0f;
    if (_blendTime <= 0) {
        showWeight_ = goal;
        return;
    }
    const float step = dt / _blendTime;
    // The clamp stops at the goal: with a blend time of 1 s and dt 0.25, a weight of 0.9 ends at
    // 1, not 1.15.
    showWeight_ = showWeight_ < goal ? std::min(goal, showWeight_ + step) : std::max(goal, showWeight_ - step);
}

void FollowCamera::place() {
    Vec3 position = focus_ + _offset;
    // Both offsets start from the focus, so it cancels out and the base rotation stays constant
    // while the target moves.
    Quat rotation = lookRotation(_lookOffset - _offset);
    const float blend = smoothstep(showWeight_);
    if (blend > 0) {
        SceneObject* show = _showCamera.get();
        if (!show) {
            if (!warnedNoShowCamera_)
                log::warn("FollowCamera on '{}': no show camera to blend to", sceneObject().path());
            warnedNoShowCamera_ = true;
        } else {
            const Vec3 showPosition = show->position() + _showOffset;
            const Quat showRotation = lookRotation(_lookOffset - _showOffset);
            position = lerp(position, showPosition, blend);
            rotation = slerp(rotation, showRotation, blend);
        }
    }
    // With neither a focus nor a blend the object keeps its pose instead of jumping to an offset
    // from the world origin.
    if (hasFocus_ || blend > 0) sceneObject().setPositionAndRotation(position, rotation);
}

}  // namespace engine
