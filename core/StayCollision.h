#pragma once

#include "core/BasePhysicsInteract.h"

namespace game {

// Relay raised when a contact goes on, each physics step; passes on the other party's object as the
// contact record names it (its body's object).
class StayCollision : public BasePhysicsInteract {
public:
    void onCollisionStay(const engine::Collision& collision) override;
};

}  // namespace game
