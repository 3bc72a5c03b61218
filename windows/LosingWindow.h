#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/UiLabel.h"
#include "windows/CanvasBasedWindow.h"
#include "windows/MyButton.h"

namespace game {

// The window after a lost level: a restart button under a fixed text.
class LosingWindow : public CanvasBasedWindow {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void Enable(bool value, float delay, float duration) override;

    MyButton* RestartButton() const { return _restartButton.get(); }

private:
    engine::Handle<MyButton> _restartButton;
    engine::Handle<engine::UiLabel> _fadedText;
};

}  // namespace game
