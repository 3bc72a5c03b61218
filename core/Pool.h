#pragma once

#include "core/PoolItem.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <deque>
#include <map>

namespace game {

// Reuses short-lived objects: one first-in first-out queue of idle objects per template. An object
// leaves active at the requested position and comes back deactivated, parented to the pool.
// Each world's pool makes itself on first use ("###_MAIN_POOL_###") and is never looked up in the
// scene.
class Pool : public engine::Component {
public:
    static constexpr const char* kPoolObjectName = "###_MAIN_POOL_###";

    static Pool* Instance(engine::World& world);
    // The object carrying the world's pool; null until the first Instance(world).
    static engine::SceneObject* PoolObject(engine::World& world);

    // An idle copy of the template moved to `position` (OnRestart raised), or a new one spawned under
    // the pool with identity rotation. Every template must carry a PoolItem.
    engine::SceneObject* Get(const engine::Template& templateObject, const engine::Vec3& position);
    // Queues the item for its template, parents it to the pool and deactivates it.
    void Release(std::int32_t id, PoolItem& poolItem);

    // Idle objects waiting in the queue of a template identity.
    std::size_t IdleCount(std::int32_t id) const;

private:
    engine::SceneObject* Reuse(PoolItem& item, const engine::Vec3& position);
    engine::SceneObject* CreateCopy(const engine::Template& templateObject, std::int32_t id,
                                    const engine::Vec3& position);

    // The pool a world made, remembered in the world.
    struct Slot {
        engine::Handle<Pool> instance;
        engine::Handle<engine::SceneObject> object;
    };

    std::map<std::int32_t, std::deque<engine::Handle<PoolItem>>> _items;
};

}  // namespace game
