#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiFrame.h"

#include <array>
#include <vector>

namespace engine {

class World;

enum class UiRenderMode { ScreenSpace, WorldSpace };
inline constexpr std::array<const char*, 2> kUiRenderModeNames{"ScreenSpace", "WorldSpace"};

// How layout units map to screen pixels: one to one, by the ratio of the screen's width to the
// reference width, or by the ratio of the shorter sides.
enum class UiScaleMode { ConstantPixelSize, ScaleWithWidth, ScaleWithShorterSide };
inline constexpr std::array<const char*, 3> kUiScaleModeNames{"ConstantPixelSize", "ScaleWithWidth",
                                                              "ScaleWithShorterSide"};

// A drawing root: the elements below it are laid out, drawn and hit-tested while it is enabled.
// A screen-space canvas covers the screen (its rectangle is the screen divided by the scale factor,
// pivot at the bottom-left corner); a world-space canvas is placed where the projection puts its
// object's world position, sized and pivoted by its own UiRect if it has one. Root canvases draw in
// ascending `_sortOrder`, older canvases first among equals. A canvas below another canvas only
// switches its part of the tree on and off.
class UiCanvas : public Component {
public:
    // The enabled canvases of `world`, oldest first.
    static const std::vector<Handle<UiCanvas>>& enabledCanvases(World& world);

    void describe(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;

    UiRenderMode renderMode() const { return _renderMode; }
    void setRenderMode(UiRenderMode mode) { _renderMode = mode; }
    int sortOrder() const { return _sortOrder; }
    void setSortOrder(int order) { _sortOrder = order; }
    UiScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(UiScaleMode mode) { _scaleMode = mode; }
    Vec2 referenceResolution() const { return _referenceResolution; }
    void setReferenceResolution(Vec2 resolution) { _referenceResolution = resolution; }

    // Screen pixels per layout unit on a screen of this size.
    float scaleFactor(Vec2 screenPixels) const;
    // False when another canvas lies above it in the tree.
    bool isRoot() const;

    // Results of the last layout.
    bool laidOut() const { return laidOut_; }
    const UiFrame& frame() const { return frame_; }
    void setFrame(const UiFrame& frame);
    void clearLayout() { laidOut_ = false; }

private:
    UiRenderMode _renderMode = UiRenderMode::ScreenSpace;
    int _sortOrder = 0;
    UiScaleMode _scaleMode = UiScaleMode::ScaleWithShorterSide;
    Vec2 _referenceResolution{540, 960};

    UiFrame frame_;
    bool laidOut_ = false;
    mutable bool warnedResolution_ = false;
};

}  // namespace engine
