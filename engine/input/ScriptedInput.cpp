/*
 * Feeds due script events to the input system; next_ only moves forward, so no event is pushed
 * twice, even if game time goes back.
 */
#include "engine/input/ScriptedInput.h"

namespace engine::input {

ScriptedInput::ScriptedInput(InputScript script, InputSystem& system) : script_(std::move(script)), system_(system) {}

void ScriptedInput::advance(double gameTime) {
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].time <= gameTime + kTimeTolerance) {
        system_.push(events[next_].event);
        ++next_;
    }
}

}  // namespace engine::input
