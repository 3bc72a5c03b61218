#pragma once

#include "engine/scene/Component.h"

namespace game {

// Keeps its object's tree alive when another scene replaces the loaded ones (the loader's switch
// to the main scene).
class KeepOnSceneLoad : public engine::Component {
public:
    void onCreate() override;
};

}  // namespace game
