#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiScreenRect.h"

namespace engine {

// The layout box of an interface element. Anchors (0..1 of the parent rectangle) fix points of the
// parent that the element follows; with both anchors equal the element keeps its size, with the
// anchors apart it stretches by the parent's size plus `_sizeDelta`. `_anchoredPosition` places the
// pivot relative to the anchors' reference point (the point between the two anchors chosen by the
// pivot). The scene object's local scale scales the element and its children about the pivot.
//
// The layout writes the pivot into the object's local position (relative to the parent's pivot, in
// the parent's units), so below a screen-space canvas world positions read as screen pixels; a local
// position that code or a tween moved is taken back as the new anchored position.
class UiRect : public Component {
public:
    void describe(FieldVisitor& visitor) override;
    void onEnable() override;

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
    Vec2 pivot() const { return _pivot; }
    void setPivot(Vec2 pivot) { _pivot = pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vec2 sizeDelta) { _sizeDelta = sizeDelta; }
    // The size in layout units; setting it adjusts `_sizeDelta` for the parent size of the last layout.
    Vec2 size() const;
    void setSize(Vec2 size);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    // Puts the pivot on a screen pixel, through the parent's frame of the last layout.
    void setScreenPosition(Vec2 pixels);

    // Results of the last layout (zero before the first one).
    bool placed() const { return placed_; }
    const UiFrame& frame() const { return frame_; }
    UiScreenRect screenRect() const { return frame_.screenRect(); }

    // Lays the element out inside its parent's frame: the layout pass calls it top-down every frame.
    const UiFrame& layout(const UiFrame& parent);
    // World-space canvases take only their size and pivot from their UiRect.
    const UiFrame& layoutAsWorldRoot(Vec2 origin, Vec2 scale);

private:
    Vec2 anchorReference(const UiFrame& parent) const;
    void adoptMovedTransform() const;
    void writeLocalPosition(Vec2 position);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};

    bool placed_ = false;
    Vec2 written_{0, 0};          // the local position the last layout wrote
    Vec2 anchorReference_{0, 0};  // the anchor reference point of that layout
    UiFrame parentFrame_;
    UiFrame frame_;
};

}  // namespace engine
