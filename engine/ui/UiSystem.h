#pragma once

#include "engine/math/Math.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiHitTarget.h"
#include "engine/ui/UiLayoutPass.h"

#include <vector>

namespace engine {

class UiButton;
class UiFontMetrics;
class UiSpriteSizes;
class World;

// The interface's host system. The program feeds it the pointer (pixels from the bottom-left
// corner) and the screen size; it hit-tests the canvases front to back, raises the buttons' events,
// reports whether the pointer is over the interface, and in draw() lays everything out and builds
// the draw list the renderer consumes. Headless runs lay out every frame too (the report and the
// autoplayer read the rectangles) but build no draw list.
class UiSystem : public FrameSystem {
public:
    using Projection = UiLayoutPass::Projection;

    explicit UiSystem(World& world, Vec2 screenPixels = {540, 960});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The interface system of `world` (images read sprite sizes through it), or null.
    static UiSystem* of(const World& world);

    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 screenPixels);
    // Text measurement of the font that draws labels; null restores the fallback metrics.
    void setFontMetrics(const UiFontMetrics* metrics);
    const UiFontMetrics& fontMetrics() const { return *font_; }
    void setSpriteSizes(const UiSpriteSizes* sizes) { spriteSizes_ = sizes; }
    const UiSpriteSizes* spriteSizes() const { return spriteSizes_; }
    // World point to screen pixels, empty behind the camera; without one, world-space canvases are
    // neither drawn nor hit.
    void setProjection(Projection projection) { projection_ = std::move(projection); }

    // Pointer events; each lays the interface out first, so it hits what the state of the scene
    // shows at that moment. A release happens where the pointer last was. While the pointer is down,
    // leaving the button it is over raises that button's pointer exit; moves without a press and the
    // release itself raise none.
    void pointerPressed(Vec2 pixels);
    void pointerMoved(Vec2 pixels);
    void pointerReleased();

    // Whether an element that catches the pointer lies under it (at its last event), and whether
    // the current press began on one. The game decides what to do with touches on the interface.
    bool pointerOverUi() const { return pointerOverUi_; }
    bool pressBeganOverUi() const { return pressBeganOverUi_; }
    // The same question for any pixel, against the last layout.
    bool isOverUi(Vec2 pixels) const { return hitAt(pixels) != nullptr; }

    // Lays every enabled canvas out now and refreshes the hit rectangles, without a draw list.
    void layout();
    void draw(float interpolation) override;
    const UiDrawList& drawList() const { return drawList_; }
    // Whether anything draws the interface; when nothing does, draw() only lays it out.
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn);
    // The ids the draw list's sprites are given in; spriteId("Disc") is the id a "Disc" quad carries.
    const UiSpriteNames& spriteNames() const { return spriteNames_; }
    UiSpriteId spriteId(std::string_view name) { return spriteNames_.idOf(name); }

private:
    const UiHitTarget* hitAt(Vec2 pixels) const;
    // The button under the hit that may raise events now, or an empty handle.
    static Handle<UiButton> eventTarget(const UiHitTarget* hit);
    void hover(const Handle<UiButton>& button);
    UiLayoutPass::Input passInput();

    World& world_;
    Vec2 screen_;
    const UiFontMetrics* font_;
    const UiSpriteSizes* spriteSizes_ = nullptr;
    Projection projection_;
    UiLayoutPass pass_;
    std::vector<UiHitTarget> targets_;
    UiDrawList drawList_;
    UiSpriteNames spriteNames_;

    Vec2 pointer_{0, 0};
    bool drawn_ = true;
    bool pointerOverUi_ = false;
    bool pressBeganOverUi_ = false;
    bool pointerDown_ = false;
    Handle<UiButton> pressed_;
    Handle<UiButton> hovered_;
};

}  // namespace engine
