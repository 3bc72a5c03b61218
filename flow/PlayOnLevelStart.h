#pragma once

#include "engine/scene/Component.h"

namespace game {

// Begins play on the level's first frame, for scenes without a play button (sandboxes and scripted
// runs). It runs after the level's own first frame, which switches input off.
class PlayOnLevelStart : public engine::Component {
public:
    static constexpr int kExecutionOrder = 100;

    void onStart() override;
};

}  // namespace game
