#pragma once

#include "engine/physics/ListRoom.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

// Bullet's dispatcher with room kept in its list of contact manifolds: the list doubles as pairs
// start to touch, and past a few hundred manifolds each doubling is a block from the heap. Room made
// between steps keeps that out of play.
class ReservingDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // Room for at least `manifolds`; once short, half as much again.
    void reserveManifolds(int manifolds) { keepListRoom(m_manifoldsPtr, manifolds); }
};

}  // namespace engine
