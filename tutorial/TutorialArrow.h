#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The guiding arrow: stands at the hero and points at the tutorial's current target, at most
// `_radius` away from him and `_offset` short of a target that is nearer.
class TutorialArrow : public engine::Component {
public:
    static constexpr float kDefaultOffset = 0.5f;

    void describe(engine::FieldVisitor& visitor) override;
    void onFrame() override;

    void SetTarget(engine::SceneObject* target) { _target = target; }
    engine::SceneObject* Target() const { return _target.get(); }
    engine::SceneObject* ArrowObject() const { return _arrow.get(); }

private:
    engine::Handle<engine::SceneObject> _arrow;
    float _radius = 1.5f;
    float _offset = kDefaultOffset;
    engine::Handle<engine::SceneObject> _target;
    engine::Vec3 _direction{0};
};

}  // namespace game
