#pragma once

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/FrameSystem.h"

#include <memory>
#include <optional>

namespace engine::input {

// Feeds the device layer at the start of every frame: the script's due events (when a script plays),
// then every queued event in order, so action callbacks run before the physics steps.
class InputFrameSystem final : public FrameSystem {
public:
    explicit InputFrameSystem(InputSystem& system);

    void play(InputScript script);
    void input() override;

private:
    InputSystem& system_;
    std::optional<ScriptedInput> script_;
};

}  // namespace engine::input
