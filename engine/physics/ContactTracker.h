#pragma once

#include "engine/physics/ContactEvent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class ContactListener;

// Follows which collider pairs touch from step to step and turns that into enter, stay and exit
// events: per step all exits, then all enters, then all stays, each in order of the pair's
// collider ids. Its lists keep their capacity, so steady play allocates nothing.
class ContactTracker {
public:
    // Reads this step's touching pairs from Bullet's contact manifolds and queues the events.
    void update(btDispatcher& dispatcher);
    // Room for about `pairs` touching pairs (twice that once it runs short), so that a level's busiest
    // step finds its lists ready.
    void reserve(std::size_t pairs);
    // Sends the queued events. A listener may disable or destroy colliders meanwhile.
    void dispatch(ContactListener* listener);
    // Ends every pair of `collider` now: exits go out at once; queued events naming it are dropped.
    void forget(PhysicsCollider& collider, ContactListener* listener);

private:
    struct Touch {
        std::uint64_t key;
        PhysicsCollider* a;
        PhysicsCollider* b;
        Vec3 point;
        Vec3 normal;  // toward a
        double distance;
    };

    void collect(btDispatcher& dispatcher);
    static ContactEvent makeEvent(ContactPhase phase, const Touch& touch);

    std::vector<Touch> current_;
    std::vector<Touch> previous_;
    std::vector<ContactEvent> events_;
    std::vector<Touch> ended_;  // pairs of forgotten colliders whose exits are going out
    std::size_t dispatched_ = 0;
};

}  // namespace engine
