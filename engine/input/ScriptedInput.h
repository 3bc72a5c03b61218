#pragma once

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <cstddef>

namespace engine::input {

// Replays an input script. The frame loop calls advance() with the frame's game time before
// processEvents(); it pushes every event whose time has come, in script order, into the system's
// queue. An event is due when its time is at most a microsecond after the frame's, so a time on a
// frame boundary (0.5 s at 60 frames a second) lands on that frame despite rounding.
class ScriptedInput {
public:
    static constexpr double kTimeTolerance = 1e-6;

    ScriptedInput(InputScript script, InputSystem& system);

    void advance(double gameTime);
    bool finished() const { return next_ == script_.events().size(); }

private:
    InputScript script_;
    InputSystem& system_;
    std::size_t next_ = 0;
};

}  // namespace engine::input
