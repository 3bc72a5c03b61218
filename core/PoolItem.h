#pragma once

#include "core/Event.h"
#include "core/IDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace game {

class Pool;

// Marks a pooled object: knows the pool and the template queue it returns to, and tells the other
// components of the object when it is reused (OnRestart) or returned (OnRelease).
class PoolItem : public engine::Component {
public:
    Event<> OnRestart;
    Event<> OnRelease;

    // Raises OnRestart; the pool calls it after reactivating a reused object.
    void Restart();
    // Raises OnRelease, then returns the object to its pool.
    void Release();
    // Remembers the template identity and the pool; the pool calls it on a new copy.
    void Retain(std::int32_t id, Pool* pool);

    DisposablePtr SubscribeOnRestart(Handler<> call) { return OnRestart.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnRelease(Handler<> call) { return OnRelease.Subscribe(std::move(call)); }

    std::int32_t Id() const { return _id; }

private:
    std::int32_t _id = 0;
    engine::Handle<Pool> _pool;
};

}  // namespace game
