#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace engine {

class SceneObject;

// The camera rig: places its scene object (the one with the Camera) above and behind `_target`,
// smoothing the target's motion over `_smoothTime` seconds, and blends over `_blendTime` seconds to
// the show camera's pose while the bool parameter "is-show-target" is true. The show pose looks at
// `_showCamera`'s position from `_showOffset`; whoever drives the show moves that object.
class FollowCamera : public Component {
public:
    static constexpr std::string_view kShowParameter = "is-show-target";

    void describe(FieldVisitor& visitor) override;
    void onStart() override;
    void onLateFrame() override;

    // Rig parameters as an animation controller takes them; "is-show-target" is the only one.
    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;

    void setTarget(SceneObject* target) { _target = target; }
    void setShowCamera(SceneObject* showCamera) { _showCamera = showCamera; }
    void setOffset(const Vec3& offset) { _offset = offset; }
    void setSmoothTime(float seconds) { _smoothTime = seconds; }
    void setBlendTime(float seconds) { _blendTime = seconds; }
    // 0 on the base pose, 1 on the show pose; it moves at 1 / blend time per second.
    float showWeight() const { return showWeight_; }

private:
    void followTarget(float dt);
    void advanceBlend(float dt);
    void place();

    Handle<SceneObject> _target;
    Vec3 _offset{0, 9, -7};
    Vec3 _lookOffset{0, 1, 0};
    float _smoothTime = 0.15f;
    Handle<SceneObject> _showCamera;
    Vec3 _showOffset{0, 7, -6};
    float _blendTime = 1.0f;

    Vec3 focus_{0, 0, 0};
    bool hasFocus_ = false;
    bool showLive_ = false;
    float showWeight_ = 0;
    bool warnedNoTarget_ = false;
    bool warnedNoShowCamera_ = false;
};

}  // namespace engine
