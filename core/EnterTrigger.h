#pragma once

#include "core/BasePhysicsInteract.h"

namespace game {

// Relay raised when another collider enters this trigger; passes on the object that carries the other
// collider.
class EnterTrigger : public BasePhysicsInteract {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
