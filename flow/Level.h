#pragma once

#include "engine/scene/Component.h"

namespace game {

// The level being played: built from a level template under the level holder and destroyed when the
// next level or a restart replaces it. The locator finds the current one; its play logic lives with
// the level flow.
class Level : public engine::Component {};

}  // namespace game
