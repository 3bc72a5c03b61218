#pragma once

#include "engine/scene/Component.h"

namespace game {

// Goods that a level lays out loose rather than on a rack: at the first frame it releases every good
// below its object as a breaking rack releases its own (a shove, then takeable after the good's delay).
class LooseGoods : public engine::Component {
public:
    void onStart() override;
};

}  // namespace game
