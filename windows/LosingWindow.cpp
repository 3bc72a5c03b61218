#include "windows/LosingWindow.h"

#include "engine/scene/Fields.h"

namespace game {

void LosingWindow::describe(engine::FieldVisitor& visitor) {
    CanvasBasedWindow::describe(visitor);
    engine::describeField(visitor, "_restartButton", _restartButton);
    engine::describeField(visitor, "_fadedText", _fadedText);
}

void LosingWindow::Enable(bool value, float delay, float duration) {
    CanvasBasedWindow::Enable(value, delay, duration);
    if (_restartButton) _restartButton->Show(value);
}

}  // namespace game
