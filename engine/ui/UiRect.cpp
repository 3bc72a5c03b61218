/*
 * Places an interface element inside its parent's frame and keeps two descriptions of its position
 * in step: the anchored position and the scene object's local position. Each layout() first takes
 * back a local position changed from outside, then writes the new one and remembers it in
 * written_. The setters and size() work from the parent frame and anchor reference cached by the
 * last layout, so they follow a changed parent only after the next one.
 */
#include "engine/ui/UiRect.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

void UiRect::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_anchorMin", _anchorMin);
    describeField(visitor, "_anchorMax", _anchorMax);
    describeField(visitor, "_pivot", _pivot);
    describeField(visitor, "_anchoredPosition", _anchoredPosition);
    describeField(visitor, "_sizeDelta", _sizeDelta);
}

void UiRect::onEnable() {
    // An element that appears under a parent laid out already is placed at once, so that code moving
    // it in the same frame moves it from its anchored place and not from wherever it was.
    SceneObject* parent = sceneObject().parent();
    if (!parent) return;
    if (const UiRect* parentRect = parent->getComponent<UiRect>(); parentRect && parentRect->placed()) {
        layout(parentRect->frame());
    } else if (const UiCanvas* canvas = parent->getComponent<UiCanvas>(); canvas && canvas->laidOut()) {
        layout(canvas->frame());
    }
}

// Equal anchors pass the check; a pair crossed on either axis is refused whole, so layout() can
// count on high - low not being negative.
void UiRect::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y) {
        log::error("UiRect on '{}': anchor min ({}, {}) lies above anchor max ({}, {}); anchors unchanged",
                   sceneObject().path(), anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y);
        return;
    }
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
}

Vec2 UiRect::size() const { return (_anchorMax - _anchorMin) * parentFrame_.size + _sizeDelta; }

void UiRect::setSize(Vec2 size) { _sizeDelta = size - (_anchorMax - _anchorMin) * parentFrame_.size; }

Vec2 UiRect::anchoredPosition() const {
    adoptMovedTransform();
    return _anchoredPosition;
}

// Before the first layout the position is only stored, and that layout applies it. Afterwards the
// write goes through written_ too, so adoptMovedTransform() does not take it for an outside move.
void UiRect::setAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    if (placed_) writeLocalPosition(anchorReference_ + position);
}

void UiRect::setScreenPosition(Vec2 pixels) {
    if (!placed_) {
        log::warn("UiRect on '{}' has not been laid out yet; its screen position is unknown", sceneObject().path());
        return;
    }
    setAnchoredPosition(parentFrame_.fromScreen(pixels) - anchorReference_);
}

Vec2 UiRect::anchorReference(const UiFrame& parent) const {
    const Vec2 low = parent.rectMin + _anchorMin * parent.size;
    const Vec2 high = parent.rectMin + _anchorMax * parent.size;
    return low + (high - low) * _pivot;
}

// Safe to repeat: the result comes from the local position and the cached reference, not from the
// old anchored position.
void UiRect::adoptMovedTransform() const {
    if (!placed_) return;
    const Vec2 local{sceneObject().localPosition()};
    if (local != written_) _anchoredPosition = local - anchorReference_;
}

void UiRect::writeLocalPosition(Vec2 position) {
    SceneObject& object = sceneObject();
    const Vec3& current = object.localPosition();
    // Only x and y belong to the layout; the object's z is kept, and an unchanged position is not
    // set again.
    if (current.x != position.x || current.y != position.y) object.setLocalPosition({position, current.z});
    written_ = position;
}

const UiFrame& UiRect::layout(const UiFrame& parent) {
    // Must run before anchorReference_ is replaced, because the moved position is relative to the
    // reference of the previous layout.
    adoptMovedTransform();
    const Vec2 low = parent.rectMin + _anchorMin * parent.size;
    const Vec2 high = parent.rectMin + _anchorMax * parent.size;
    // On a parent 200 wide, anchors 0 and 1 with a size delta of -20 give 180; a delta of -250
    // gives 0 rather than -50.
    const Vec2 size = glm::max(high - low + _sizeDelta, Vec2(0));
    anchorReference_ = anchorReference(parent);
    writeLocalPosition(anchorReference_ + _anchoredPosition);
    parentFrame_ = parent;
    placed_ = true;

    const Vec2 localScale{sceneObject().localScale()};
    frame_.origin = parent.toScreen(written_);
    frame_.scale = parent.scale * localScale;
    frame_.rectMin = -_pivot * size;
    frame_.size = size;
    return frame_;
}

// The zero-sized parent frame makes size() return _sizeDelta whatever the anchors are. The
// object's transform is not written here.
const UiFrame& UiRect::layoutAsWorldRoot(Vec2 origin, Vec2 scale) {
    parentFrame_ = UiFrame{origin, scale, {0, 0}, {0, 0}};
    frame_.origin = origin;
    frame_.scale = scale;
    frame_.rectMin = -_pivot * _sizeDelta;
    frame_.size = _sizeDelta;
    return frame_;
}

}  // namespace engine
