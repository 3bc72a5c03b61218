#include "windows/MyButton.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "model/MyVibration.h"

namespace game {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// A pressed button darkens a little, on top of its white or grey tint.
constexpr float kPressedShade = 0.8f;

}  // namespace

void MyButton::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_scalerDuration", _scalerDuration);
}

void MyButton::onCreate() {
    _image = sceneObject().getComponent<engine::UiImage>();
    if (_image) _baseColor = _image->color();
    _button = sceneObject().getComponent<engine::UiButton>();
    _interactable = true;
    if (!_button) {
        engine::log::error("[MyButton] '{}' has no UiButton; it never clicks", sceneObject().path());
        return;
    }
    _clickListener = _button->onClick().add([this] { ClickButton(); });
    _downListener = _button->onPointerDown().add([this] { Press(true); });
    _upListener = _button->onPointerUp().add([this] { Press(false); });
}

void MyButton::onDestroy() {
    if (!_button) return;
    _button->onClick().remove(_clickListener);
    _button->onPointerDown().remove(_downListener);
    _button->onPointerUp().remove(_upListener);
}

void MyButton::ClickButton() {
    if (!_interactable) return;
    OnClick.Invoke();
    MyVibration::Haptic(world(), MyHapticTypes::LightImpact);
}

void MyButton::SetInteractable(bool value) {
    if (!_image) {
        _image = sceneObject().getComponent<engine::UiImage>();
        if (_image) _baseColor = _image->color();
    }
    _interactable = value;
    Tint();
}

void MyButton::Press(bool pressed) {
    _pressed = pressed;
    Tint();
}

void MyButton::Tint() {
    if (!_image) return;
    engine::Color tint = _interactable ? kWhite : kGrey;
    if (_pressed) tint = engine::Color{tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, 1};
    _image->setColor(
        engine::Color{_baseColor.r * tint.r, _baseColor.g * tint.g, _baseColor.b * tint.b, _baseColor.a * tint.a});
}

void MyButton::Show(bool enable) {
    _scalerTween.kill();
    engine::SceneObject& object = sceneObject();
    const float duration = _scalerDuration;
    const float end = enable ? 1.f : 0.f;
    engine::Handle<MyButton> self(this);
    _scalerTween = engine::tween::scale(object, kPopScale, duration).onComplete([self, end, duration] {
        if (self) self->_scalerTween = engine::tween::scale(self->sceneObject(), end, duration);
    });
}

}  // namespace game
