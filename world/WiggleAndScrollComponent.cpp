/*
 * Drives an object's transform from values kept in the component instead of reading the transform
 * back each frame. The start step copies the current world rotation and local position and notes
 * the time; each frame then changes the chosen axes of those copies and writes the whole vector
 * out. Axes not chosen therefore hold their starting values, and while a switch is on, position or
 * rotation set elsewhere is overwritten.
 */
#include "world/WiggleAndScrollComponent.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace game {

namespace {

// Wraps at most once per call, so the result stays within -360..360 only while a step is no larger
// than a full turn: 355 plus 10 gives 365, then 5.
float advanceAngle(float angle, float step) {
    angle += step;
    if (angle > 360) angle -= 360;
    if (angle < -360) angle += 360;
    return angle;
}

}  // namespace

void WiggleAndScrollComponent::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_wiggleOnOff", _wiggleOnOff);
    engine::describeField(visitor, "_scrollOnOff", _scrollOnOff);
    engine::describeField(visitor, "_xAxisWiggle", _xAxisWiggle);
    engine::describeField(visitor, "_yAxisWiggle", _yAxisWiggle);
    engine::describeField(visitor, "_zAxisWiggle", _zAxisWiggle);
    engine::describeField(visitor, "_speedWiggle", _speedWiggle);
    engine::describeField(visitor, "_amplitudeWiggle", _amplitudeWiggle);
    engine::describeField(visitor, "_xAxisScroll", _xAxisScroll);
    engine::describeField(visitor, "_yAxisScroll", _yAxisScroll);
    engine::describeField(visitor, "_zAxisScroll", _zAxisScroll);
    engine::describeField(visitor, "_speedScroll", _speedScroll);
}

void WiggleAndScrollComponent::onStart() {
    engine::SceneObject& transform = CachedTransform();
    _updatedRotation = engine::toEuler(transform.rotation());
    _updatedLocalPosition = transform.localPosition();
    _timeStart = engine::Time::nowPrecise();
}

void WiggleAndScrollComponent::onFrame() {
    engine::SceneObject& transform = CachedTransform();
    if (_wiggleOnOff) {
        // Computed from elapsed time, not accumulated, so frame rate does not alter the wave; at
        // the defaults it swings between -1 and 1 about every 0.63 seconds.
        const float offset = std::sin(CurrentTime() * _speedWiggle) * _amplitudeWiggle;
        if (_xAxisWiggle) _updatedLocalPosition.x = offset;
        if (_yAxisWiggle) _updatedLocalPosition.y = offset;
        if (_zAxisWiggle) _updatedLocalPosition.z = offset;
        transform.setLocalPosition(_updatedLocalPosition);
    }
    if (_scrollOnOff) {
        const float step = _speedScroll * engine::Time::deltaTime();
        if (_xAxisScroll) _updatedRotation.x = advanceAngle(_updatedRotation.x, step);
        if (_yAxisScroll) _updatedRotation.y = advanceAngle(_updatedRotation.y, step);
        if (_zAxisScroll) _updatedRotation.z = advanceAngle(_updatedRotation.z, step);
        transform.setRotation(engine::fromEuler(_updatedRotation));
    }
}

engine::SceneObject& WiggleAndScrollComponent::CachedTransform() {
    // Looked up on first use, and again if the handle has become empty.
    if (!_cachedTransform) _cachedTransform = engine::Handle<engine::SceneObject>(&sceneObject());
    return *_cachedTransform;
}

float WiggleAndScrollComponent::CurrentTime() const {
    // Subtract in double first; narrowing each time to float beforehand would lose precision.
    return static_cast<float>(engine::Time::nowPrecise() - _timeStart);
}

}  // namespace game
