#pragma once

#include "engine/scene/SceneObject.h"

namespace game {

// An item the pickup point takes from the hero's stack: a good jumps onto the drop spot, a salesman
// walks there. Implemented by the component on the item's root object.
class IDeliverable {
public:
    virtual ~IDeliverable() = default;

    // The item is delivered and goes to `destPoint`, the pickup's drop spot.
    virtual void GoToPickup(engine::SceneObject& destPoint) = 0;
};

}  // namespace game
