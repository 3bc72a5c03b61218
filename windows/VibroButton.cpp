#include "windows/VibroButton.h"

#include "engine/scene/Fields.h"
#include "model/Settings.h"

namespace game {

void VibroButton::describe(engine::FieldVisitor& visitor) {
    MyButton::describe(visitor);
    engine::describeField(visitor, "_targetImage", _targetImage);
    engine::describeField(visitor, "_onImage", _onImage);
    engine::describeField(visitor, "_offImage", _offImage);
}

void VibroButton::onStart() { ChangeImage(); }

void VibroButton::ClickButton() {
    if (!Interactable()) return;
    // The setting changes before the click's haptic is requested, so that haptic is the feedback
    // of the new state: none when vibration went off, one when it came on.
    Settings::SetVibrationEnabled(world(), !Settings::VibrationEnabled(world()));
    MyButton::ClickButton();
    ChangeImage();
}

void VibroButton::ChangeImage() {
    if (_targetImage) _targetImage->setSprite(Settings::VibrationEnabled(world()) ? _onImage : _offImage);
}

}  // namespace game
