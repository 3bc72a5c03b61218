/*
 * Turns pointer input into button events by hit-testing the rectangles that the layout pass leaves
 * in targets_. Each pointer event runs the pass first and then looks up its hit, so a UiHitTarget
 * pointer holds only until the next pass refills the vector. Buttons are kept between events as
 * handles, which are resolved again after listeners have run, since a listener may destroy a
 * button.
 */
#include "engine/ui/UiSystem.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFallbackFontMetrics.h"

namespace engine {

UiSystem::UiSystem(World& world, Vec2 screenPixels)
    : world_(world), screen_(screenPixels), font_(&UiFallbackFontMetrics::instance()) {
    setScreenSize(screenPixels);
    if (of(world)) log::error("the world has an interface system already; the new one takes over");
    world_.provide(this);
}

UiSystem::~UiSystem() {
    // A later system may have taken over the world's service slot; its registration must stay.
    if (of(world_) == this) world_.provide<UiSystem>(nullptr);
}

UiSystem* UiSystem::of(const World& world) { return world.service<UiSystem>(); }

void UiSystem::setScreenSize(Vec2 screenPixels) {
    // Written as a negated test so that NaN sizes are refused too.
    if (!(screenPixels.x > 0 && screenPixels.y > 0)) {
        log::error("UiSystem: screen size {}x{} must be positive; keeping {}x{}", screenPixels.x, screenPixels.y,
                   screen_.x, screen_.y);
        // Reached only from the constructor, where screen_ already holds the refused value and
        // there is no earlier size to keep.
        if (!(screen_.x > 0 && screen_.y > 0)) screen_ = {540, 960};
        return;
    }
    screen_ = screenPixels;
}

void UiSystem::setFontMetrics(const UiFontMetrics* metrics) {
    font_ = metrics ? metrics : &UiFallbackFontMetrics::instance();
}

UiLayoutPass::Input UiSystem::passInput() { return {&world_, screen_, &projection_, font_, &spriteNames_}; }

void UiSystem::layout() { pass_.run(passInput(), targets_, nullptr); }

void UiSystem::draw(float) { pass_.run(passInput(), targets_, drawn_ ? &drawList_ : nullptr); }

void UiSystem::setDrawn(bool drawn) {
    drawn_ = drawn;
    if (!drawn_) drawList_.clear();
}

const UiHitTarget* UiSystem::hitAt(Vec2 pixels) const {
    // Targets are collected back to front, so the reverse walk finds the frontmost one first.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (it->rect.contains(pixels)) return &*it;
    }
    return nullptr;
}

// Empty also when the hit element has no button: it still blocks what lies behind it, but raises
// no events.
Handle<UiButton> UiSystem::eventTarget(const UiHitTarget* hit) {
    if (!hit || !hit->groupsInteractable) return {};
    UiButton* button = hit->button.get();
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return {};
    return hit->button;
}

void UiSystem::hover(const Handle<UiButton>& button) {
    if (hovered_.sameTarget(button)) return;
    const Handle<UiButton> left = hovered_;
    // Updated before the exit event is raised, so a listener that asks for another pointer event
    // meets the new state.
    hovered_ = button;
    if (UiButton* target = left.get(); target && target->isActiveAndEnabled()) {
        target->onPointerExit().raise(target->sceneObject(), "pointer exit");
    }
}

void UiSystem::pointerPressed(Vec2 pixels) {
    pointer_ = pixels;
    layout();
    const UiHitTarget* hit = hitAt(pixels);
    pointerOverUi_ = pressBeganOverUi_ = hit != nullptr;
    pointerDown_ = true;
    const Handle<UiButton> target = eventTarget(hit);
    hover(target);
    pressed_ = target;
    // Resolved only now, because the exit listeners run by hover() may have destroyed the button.
    if (UiButton* button = target.get()) button->onPointerDown().raise(button->sceneObject(), "pointer down");
}

void UiSystem::pointerMoved(Vec2 pixels) {
    pointer_ = pixels;
    layout();
    const UiHitTarget* hit = hitAt(pixels);
    pointerOverUi_ = hit != nullptr;
    if (pointerDown_) hover(eventTarget(hit));
}

void UiSystem::pointerReleased() {
    layout();
    const UiHitTarget* hit = hitAt(pointer_);
    pointerOverUi_ = hit != nullptr;
    pressBeganOverUi_ = false;
    pointerDown_ = false;
    // A finger that lifts leaves nothing hovered; the release is the end of the press, not an exit.
    hovered_.reset();
    // The press is cleared before any listener runs; the local copy carries it through the rest of
    // the release.
    const Handle<UiButton> pressed = pressed_;
    pressed_.reset();
    UiButton* button = pressed.get();
    if (!button || !button->isActiveAndEnabled()) return;
    // Decided before the up event, while hit still points into the current targets. A press on one
    // button released over another gives the first its up event and neither a click.
    const bool releasedOverIt = eventTarget(hit).sameTarget(pressed);
    button->onPointerUp().raise(button->sceneObject(), "pointer up");
    // The up listeners may have destroyed or switched off the button.
    button = pressed.get();
    if (releasedOverIt && button && button->isActiveAndEnabled()) {
        button->onClick().raise(button->sceneObject(), "click");
    }
}

}  // namespace engine
