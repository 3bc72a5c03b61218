#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks the scene object that levels are created under and placed at.
class TemplateBasedLevelHolder : public engine::Component {};

}  // namespace game
