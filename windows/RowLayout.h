#pragma once

#include "engine/scene/Component.h"

namespace game {

// Lines up the active children of its object in a row, centred, `_spacing` layout units apart
// (the upgrades panel's items, which its list fills and hides).
class RowLayout : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onLateFrame() override;

private:
    float _spacing = 160;
};

}  // namespace game
