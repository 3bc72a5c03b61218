#include "windows/SettingButton.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiTweens.h"

namespace game {

void SettingButton::describe(engine::FieldVisitor& visitor) {
    MyButton::describe(visitor);
    engine::describeField(visitor, "_childCanvas", _childCanvas);
    engine::describeField(visitor, "_settingsButton", _settingsButton);
}

void SettingButton::onCreate() {
    MyButton::onCreate();
    if (!_childCanvas)
        engine::log::error("[SettingButton] '{}' has no _childCanvas; it opens nothing", sceneObject().path());
    if (_settingsButton) _settingsButton->OnClick.Add(Handler<>(this, &SettingButton::CloseSettings));
    if (engine::UiButton* button = Button()) {
        _downListener = button->onPointerDown().add([this] { _isPressed = true; });
        _upListener = button->onPointerUp().add([this] { _isPressed = false; });
        _exitListener = button->onPointerExit().add([this] { _isPressed = false; });
    }
}

void SettingButton::onDestroy() {
    MyButton::onDestroy();
    if (_settingsButton) _settingsButton->OnClick.Remove(Handler<>(this, &SettingButton::CloseSettings));
    if (engine::UiButton* button = Button()) {
        button->onPointerDown().remove(_downListener);
        button->onPointerUp().remove(_upListener);
        button->onPointerExit().remove(_exitListener);
    }
}

void SettingButton::ClickButton() {
    if (!Interactable()) return;
    MyButton::ClickButton();
    const bool wasOpen = _isActivated;
    _isActivated = !wasOpen;
    Fade(wasOpen ? 0.f : 1.f, !wasOpen);
}

void SettingButton::CloseSettings() {
    _isActivated = false;
    Fade(0, false);
}

void SettingButton::Fade(float alpha, bool clickable) {
    if (!_childCanvas) return;
    engine::Handle<SettingButton> self(this);
    engine::tween::fade(*_childCanvas, alpha, kFadeDuration).ease(engine::Ease::OutExpo).onComplete([self, clickable] {
        if (self) self->SetEnableClick(clickable);
    });
}

void SettingButton::SetEnableClick(bool value) {
    if (!_childCanvas) return;
    _childCanvas->setInteractable(value);
    _childCanvas->setBlocksPointer(value);
}

void SettingButton::onFrame() {
    if (!_isPressed) return;
    _holdTime += static_cast<float>(world().clock().deltaTime);
    if (_holdTime >= kHoldSeconds) {
        engine::log::info("ShowMediationDebugger");
        _isPressed = false;
        _holdTime = 0;
    }
}

}  // namespace game
