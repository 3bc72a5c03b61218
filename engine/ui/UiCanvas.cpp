/*
 * Keeps a list of enabled canvases per world and works out how many screen pixels a layout unit
 * covers. onEnable and onDisable maintain the list in creation order, and the layout pass reads it
 * through enabledCanvases. The pass then keeps the canvases for which isRoot holds, takes their
 * scale from scaleFactor and hands the resulting frame back through setFrame.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

namespace {

// The enabled canvases of one world, kept in its state.
struct EnabledCanvases {
    std::vector<Handle<UiCanvas>> list;
};

std::vector<Handle<UiCanvas>>& registry(World& world) { return world.state<EnabledCanvases>().list; }

}  // namespace

const std::vector<Handle<UiCanvas>>& UiCanvas::enabledCanvases(World& world) { return registry(world); }

void UiCanvas::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_renderMode", _renderMode, kUiRenderModeNames);
    describeField(visitor, "_sortOrder", _sortOrder);
    describeField(visitor, "_scaleMode", _scaleMode, kUiScaleModeNames);
    describeField(visitor, "_referenceResolution", _referenceResolution);
}

void UiCanvas::onEnable() {
    auto& canvases = registry(world());
    // Instance ids grow with creation, so sorting by them keeps the oldest first however often a
    // canvas is switched.
    const auto at = std::find_if(canvases.begin(), canvases.end(), [&](const Handle<UiCanvas>& other) {
        // With ids 3, 7 and 9 listed, id 5 goes in before 7. Entries that no longer resolve are
        // passed over.
        return other.get() && other.get()->instanceId() > instanceId();
    });
    canvases.insert(at, Handle<UiCanvas>(this));
}

void UiCanvas::onDisable() {
    std::erase_if(registry(world()),
                  [&](const Handle<UiCanvas>& entry) { return !entry.get() || entry.get() == this; });
    // A frame from before the switch-off must not pass for a current one.
    laidOut_ = false;
}

float UiCanvas::scaleFactor(Vec2 screenPixels) const {
    if (_scaleMode == UiScaleMode::ConstantPixelSize) return 1;
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) {
        // A root canvas asks for its scale on every layout, so the flag limits the error to one
        // per canvas.
        if (!warnedResolution_) {
            log::error("UiCanvas on '{}': reference resolution ({}, {}) must be positive; drawing at pixel size",
                       sceneObject().path(), _referenceResolution.x, _referenceResolution.y);
            warnedResolution_ = true;
        }
        return 1;
    }
    if (_scaleMode == UiScaleMode::ScaleWithWidth) return screenPixels.x / _referenceResolution.x;
    const float screenShorter = std::min(screenPixels.x, screenPixels.y);
    const float referenceShorter = std::min(_referenceResolution.x, _referenceResolution.y);
    // A 1080x1920 screen against 540x960 gives 1080 / 540 = 2, and so does the same screen turned
    // to 1920x1080.
    return screenShorter / referenceShorter;
}

bool UiCanvas::isRoot() const {
    // Starts at the parent, so the object's own canvas does not count.
    for (const SceneObject* at = sceneObject().parent(); at; at = at->parent()) {
        if (at->getComponent<UiCanvas>()) return false;
    }
    return true;
}

void UiCanvas::setFrame(const UiFrame& frame) {
    frame_ = frame;
    laidOut_ = true;
}

}  // namespace engine
