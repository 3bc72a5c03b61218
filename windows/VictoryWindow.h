#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/UiLabel.h"
#include "windows/CanvasBasedWindow.h"
#include "windows/MyButton.h"

namespace game {

// The window after a won level: "LEVEL n COMPLETED" for the level just won, "+" and its income, and
// the continue button.
class VictoryWindow : public CanvasBasedWindow {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void Enable(bool value, float delay, float duration) override;

    MyButton* ContinueButton() const { return _continueButton.get(); }

private:
    engine::Handle<MyButton> _continueButton;
    engine::Handle<engine::UiLabel> _completedLevelNumberText;
    engine::Handle<engine::UiLabel> _earnings;
};

}  // namespace game
