/*
 * Fills in the win panel each time it is enabled or disabled, after the base window has done its
 * own switching.
 */
#include "windows/VictoryWindow.h"

#include "engine/scene/Fields.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "flow/Statistics.h"

#include <string>

namespace game {

void VictoryWindow::describe(engine::FieldVisitor& visitor) {
    CanvasBasedWindow::describe(visitor);
    engine::describeField(visitor, "_continueButton", _continueButton);
    engine::describeField(visitor, "_completedLevelNumberText", _completedLevelNumberText);
    engine::describeField(visitor, "_earnings", _earnings);
}

// The texts are rewritten on hiding as well as on showing, since only the button looks at `value`.
void VictoryWindow::Enable(bool value, float delay, float duration) {
    CanvasBasedWindow::Enable(value, delay, duration);
    if (_continueButton) _continueButton->Show(value);
    // The player level has already moved on when the window shows.
    if (_completedLevelNumberText) {
        // With the player level already at 6, this reads "LEVEL 5 COMPLETED".
        _completedLevelNumberText->setText("LEVEL " + std::to_string(Statistics::PlayerLevel(world()) - 1) +
                                           " COMPLETED");
    }
    // Without a level the earnings label keeps its previous text.
    if (game::Level* level = Locator::Level(world()); level && _earnings) {
        _earnings->setText("+" + std::to_string(level->Income()));
    }
}

}  // namespace game
