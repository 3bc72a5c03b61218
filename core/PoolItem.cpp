/*
 * Links a copy to its pool: Retain stores the id and pool that Release later uses to send the item
 * back.
 */
#include "core/PoolItem.h"

#include "core/Pool.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void PoolItem::Restart() { OnRestart.Invoke(); }

void PoolItem::Release() {
    // Raised before the pool reparents and deactivates the object, and even when there is no pool.
    OnRelease.Invoke();
    Pool* pool = _pool.get();
    if (pool == nullptr) {
        engine::log::error(
            "[PoolItem] '{}' has no pool to return to (it was not taken from a pool, or the pool is gone).",
            sceneObject().path());
        return;
    }
    pool->Release(_id, *this);
}

void PoolItem::Retain(std::int32_t id, Pool* pool) {
    _id = id;
    _pool = pool;
}

}  // namespace game
