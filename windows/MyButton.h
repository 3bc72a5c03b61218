#pragma once

#include "core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiImage.h"

namespace game {

// The interface's button: pops in and out with a scale animation, passes clicks on while
// interactable (with a light haptic), looks pressed while a finger is down on it and greyed out
// while not interactable.
class MyButton : public engine::Component {
public:
    static constexpr float kDefaultScalerDuration = 0.25f;
    static constexpr float kPopScale = 1.25f;

    Event<> OnClick;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onDestroy() override;

    // Grows to 1.25, then settles at 1 (shown) or shrinks to 0 (hidden); the active state stays.
    void Show(bool enable);
    void SetInteractable(bool value);
    bool Interactable() const { return _interactable; }
    // The click of the UI button: raises OnClick and requests the click haptic while interactable.
    virtual void ClickButton();

protected:
    engine::UiButton* Button() const { return _button.get(); }

private:
    void Press(bool pressed);
    void Tint();

    float _scalerDuration = kDefaultScalerDuration;
    engine::Handle<engine::UiButton> _button;
    engine::Tween _scalerTween;
    bool _interactable = true;
    bool _pressed = false;
    engine::Handle<engine::UiImage> _image;
    // The image's colour from the data, which the white and grey tints multiply.
    engine::Color _baseColor{1, 1, 1, 1};
    engine::UiListenerId _clickListener = 0;
    engine::UiListenerId _downListener = 0;
    engine::UiListenerId _upListener = 0;
};

}  // namespace game
