#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Decorative motion without physics: bobs the object along the chosen local axes on one sine wave
// (around 0 of the parent's space, not around the starting value) and spins it steadily about the
// chosen Euler axes of its world rotation. Each switch off leaves that part of the transform alone.
class WiggleAndScrollComponent : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onFrame() override;

    // The spin angles in Euler degrees, kept within -360..360.
    engine::Vec3 UpdatedRotation() const { return _updatedRotation; }

private:
    engine::SceneObject& CachedTransform();
    float CurrentTime() const;

    bool _wiggleOnOff = false;
    bool _scrollOnOff = false;
    bool _xAxisWiggle = false;
    bool _yAxisWiggle = false;
    bool _zAxisWiggle = false;
    float _speedWiggle = 10;     // radians per second
    float _amplitudeWiggle = 1;  // local units
    bool _xAxisScroll = false;
    bool _yAxisScroll = false;
    bool _zAxisScroll = false;
    float _speedScroll = 10;  // degrees per second
    engine::Handle<engine::SceneObject> _cachedTransform;
    double _timeStart = 0;  // double: the phase stays exact however long the level runs
    engine::Vec3 _updatedRotation{0, 0, 0};
    engine::Vec3 _updatedLocalPosition{0, 0, 0};
};

}  // namespace game
