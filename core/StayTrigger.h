#pragma once

#include "core/BasePhysicsInteract.h"

namespace game {

// Relay raised when another collider is inside this trigger, each physics step for each collider;
// passes on the object that carries the other collider.
class StayTrigger : public BasePhysicsInteract {
public:
    void onTriggerStay(engine::Collider& other) override;
};

}  // namespace game
