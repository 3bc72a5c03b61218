#pragma once

#include "core/PoolItem.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <map>
#include <vector>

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
    // Adds an idle copy of the template, made now (while a level loads) rather than when play first
    // wants it. Making a copy draws no random numbers: an effect plays only while it is out.
    void Prepare(const engine::Template& templateObject);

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

    // First in, first out: taken from `head`, added at the back. The list keeps its room, so a
    // template's copies go round without allocating.
    struct Queue {
        std::vector<engine::Handle<PoolItem>> items;
        std::size_t head = 0;
        bool empty() const { return head == items.size(); }
        std::size_t size() const { return items.size() - head; }
        engine::Handle<PoolItem> pop();
        void push(PoolItem& item);
    };

    std::map<std::int32_t, Queue> _items;
};

}  // namespace game
