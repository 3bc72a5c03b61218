#pragma once

#include "core/BasePhysicsInteract.h"

namespace game {

// Relay raised when a contact begins; passes on the other party's object as the contact record names
// it (its body's object).
class EnterCollision : public BasePhysicsInteract {
public:
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
