#pragma once

#include "engine/physics/ContactEvent.h"

namespace engine {

// Receives the contact and trigger events of a physics world. Events of a step arrive at the
// end of that step; exits caused by disabling or destroying a collider arrive at once, while
// both colliders still exist.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void onContact(const ContactEvent& event) = 0;
};

}  // namespace engine
