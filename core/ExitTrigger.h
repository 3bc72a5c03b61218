#pragma once

#include "core/BasePhysicsInteract.h"

namespace game {

// Relay raised when another collider leaves this trigger; passes on the object that carries the other
// collider.
class ExitTrigger : public BasePhysicsInteract {
public:
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
