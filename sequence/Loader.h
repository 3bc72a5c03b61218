#pragma once

#include "engine/scene/Component.h"

namespace game {

// The first scene's only component: opens the project's second scene (the main scene) in its place.
class Loader : public engine::Component {
public:
    void onStart() override;
};

}  // namespace game
