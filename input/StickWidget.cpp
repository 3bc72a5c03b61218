/*
 * Shows and moves the stick's two images from the input manager's state. onStart checks the images
 * and subscribes; OnMove and OnStop then switch the base object on and off, and onFrame follows
 * the manager while the base is on. The base's own active flag is the record of whether the stick
 * is shown, so no separate one is kept.
 */
#include "input/StickWidget.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"

namespace game {

namespace {

engine::Vec3 onScreen(engine::Vec2 pixels) { return {pixels.x, pixels.y, 0}; }

}  // namespace

void StickWidget::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_stickBase", _stickBase);
    engine::describeField(visitor, "_stick", _stick);
}

void StickWidget::SetImages(engine::UiImage* stickBase, engine::UiImage* stick) {
    _stickBase = engine::Handle<engine::UiImage>(stickBase);
    _stick = engine::Handle<engine::UiImage>(stick);
}

void StickWidget::onStart() {
    InputManager* manager = InputManager::Instance(world());
    if (!manager) {
        engine::log::error("StickWidget on '{}': no InputManager in the scene; the stick is never shown",
                           sceneObject().path());
        return;
    }
    // Subscribing comes after every check, so a widget that fails one keeps an empty _inputManager
    // and its frame and destroy steps do nothing.
    if (!Configure()) return;
    const float radius = manager->StickRadius();
    // The base spans the stick's full reach, a diameter each way: radius 200 gives 400 by 400. The
    // radius is read only here, so a later change does not resize the image.
    _stickBaseRect->setSize({2 * radius, 2 * radius});
    manager->OnMove.Add(Handler<>(this, &StickWidget::OnMove));
    manager->OnStop.Add(Handler<>(this, &StickWidget::OnStop));
    _inputManager = engine::Handle<InputManager>(manager);
}

bool StickWidget::Configure() {
    if (!_stickBase || !_stick) {
        engine::log::error("StickWidget on '{}' needs both images, _stickBase and _stick; the stick is never shown",
                           sceneObject().path());
        return false;
    }
    _stickBaseGo = engine::Handle<engine::SceneObject>(&_stickBase->sceneObject());
    _stickBaseRect = engine::Handle<engine::UiRect>(_stickBase->sceneObject().getComponent<engine::UiRect>());
    _stickRect = engine::Handle<engine::UiRect>(_stick->sceneObject().getComponent<engine::UiRect>());
    if (!_stickBaseRect || !_stickRect) {
        engine::log::error("StickWidget on '{}': the images '{}' and '{}' both need a UiRect; the stick is never shown",
                           sceneObject().path(), _stickBase->sceneObject().path(), _stick->sceneObject().path());
        return false;
    }
    return true;
}

void StickWidget::OnMove() {
    const InputManager* manager = _inputManager.get();
    if (!manager || !_stickBaseGo) return;
    _stickBaseGo->setActive(true);
    // Placed at once, so the base does not appear at the previous drag's position until the next
    // onFrame.
    PlaceBase(*manager);
}

void StickWidget::OnStop() {
    if (_stickBaseGo) _stickBaseGo->setActive(false);
}

void StickWidget::onFrame() {
    const InputManager* manager = _inputManager.get();
    if (!manager || !_stickBaseGo || !_stickBaseGo->activeSelf()) return;
    PlaceBase(*manager);
    // The knob is set after the base because it is the base's child, and moving the parent would
    // carry it along.
    if (_stickRect) _stickRect->sceneObject().setPosition(onScreen(manager->StickPos()));
}

void StickWidget::PlaceBase(const InputManager& manager) {
    _stickBaseGo->setPosition(onScreen(manager.StartTouchPos()));
}

void StickWidget::onDestroy() {
    // The handle is filled only at the end of onStart, so without it there is nothing to remove.
    if (InputManager* manager = _inputManager.get()) {
        manager->OnMove.Remove(Handler<>(this, &StickWidget::OnMove));
        manager->OnStop.Remove(Handler<>(this, &StickWidget::OnStop));
    }
    _inputManager.reset();
}

}  // namespace game
