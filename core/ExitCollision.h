#pragma once

#include "core/BasePhysicsInteract.h"

namespace game {

// Relay raised when a contact ends; passes on the other party's object as the contact record names it
// (its body's object).
class ExitCollision : public BasePhysicsInteract {
public:
    void onCollisionExit(const engine::Collision& collision) override;
};

}  // namespace game
