/*
 * Serves copies of templates from queues in a map keyed by the template's instance id. Get takes
 * the oldest live idle item, or spawns a copy when none is left. CreateCopy gives the copy's
 * PoolItem its id and pool, and the item later passes that id back to Release to rejoin the right
 * queue. Prepare sends a new copy through the same two steps at once.
 */
#include "core/Pool.h"

#include "core/SpawnUtils.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace game {

Pool* Pool::Instance(engine::World& world) {
    Slot& slot = world.state<Slot>();
    // The slot holds handles, so once a pool has been destroyed the next call makes a new one.
    if (!slot.instance) {
        engine::SceneObject& object = world.createObject(kPoolObjectName);
        slot.instance = &object.addComponent<Pool>();
        slot.object = &object;
    }
    return slot.instance.get();
}

engine::SceneObject* Pool::PoolObject(engine::World& world) { return world.state<Slot>().object.get(); }

engine::SceneObject* Pool::Get(const engine::Template& templateObject, const engine::Vec3& position) {
    const std::int32_t id = templateObject.instanceId();
    Queue& queue = _items[id];
    while (!queue.empty()) {
        // An idle object destroyed with its scene leaves an empty handle behind.
        if (PoolItem* item = queue.pop().get()) return Reuse(*item, position);
    }
    return CreateCopy(templateObject, id, position);
}

void Pool::Prepare(const engine::Template& templateObject) {
    const std::int32_t id = templateObject.instanceId();
    engine::SceneObject* copy = CreateCopy(templateObject, id, sceneObject().position());
    if (copy == nullptr) return;
    if (PoolItem* item = copy->getComponent<PoolItem>()) Release(id, *item);
}

engine::SceneObject* Pool::Reuse(PoolItem& item, const engine::Vec3& position) {
    engine::SceneObject& object = item.sceneObject();
    // Placement comes before activation, so components being enabled already see the new position
    // and scale; OnRestart follows once the object is active.
    object.setPosition(position);
    object.setLocalScale(engine::Vec3(1));
    object.setActive(true);
    item.Restart();
    return &object;
}

engine::SceneObject* Pool::CreateCopy(const engine::Template& templateObject, std::int32_t id,
                                      const engine::Vec3& position) {
    // Spawn finds its container by name, so the pool passes its own object's name to have the copy
    // parented under it.
    engine::SceneObject* copy = SpawnUtils::Spawn(world(), templateObject, position, sceneObject().name());
    if (copy == nullptr) return nullptr;
    copy->setLocalScale(engine::Vec3(1));
    copy->setActive(true);
    PoolItem* item = copy->getComponent<PoolItem>();
    if (item == nullptr) {
        engine::log::error("[Pool] template '{}' has no PoolItem; its copy '{}' cannot return to the pool.",
                           templateObject.name(), copy->path());
        return copy;
    }
    item->Retain(id, this);
    return copy;
}

void Pool::Release(std::int32_t id, PoolItem& poolItem) {
    Queue& queue = _items[id];
    // Only entries from head onward are idle. Slots before it were handed out already and may
    // still name this item, so searching them would mistake a normal return for a second release.
    const auto idle = queue.items.begin() + static_cast<std::ptrdiff_t>(queue.head);
    const bool queued = std::any_of(
        idle, queue.items.end(), [&](const engine::Handle<PoolItem>& waiting) { return waiting.get() == &poolItem; });
    if (queued) {
        engine::log::error("[Pool] '{}' is already idle in the pool; the second release is skipped.",
                           poolItem.sceneObject().path());
        return;
    }
    queue.push(poolItem);
    engine::SceneObject& object = poolItem.sceneObject();
    object.setParent(&sceneObject());
    object.setActive(false);
}

std::size_t Pool::IdleCount(std::int32_t id) const {
    // A lookup with find adds no queue for an unknown id. Handles of destroyed objects still count
    // until Get pops them.
    const auto found = _items.find(id);
    return found == _items.end() ? 0 : found->second.size();
}

engine::Handle<PoolItem> Pool::Queue::pop() {
    // Needs a non-empty queue, which Get checks. Taking an item only moves head: with 3 items and
    // head 2, items[2] is returned, head becomes 3 and the list is reset.
    engine::Handle<PoolItem> front = items[head++];
    if (empty()) {
        items.clear();
        head = 0;
    }
    return front;
}

// A full list first gives up the taken slots at its front, so it grows only for more idle copies.
void Pool::Queue::push(PoolItem& item) {
    // With capacity 4, 4 items and head 3, the three taken slots go, one idle item remains and the
    // new one fits without reallocating.
    if (items.size() == items.capacity() && head > 0) {
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
    items.emplace_back(&item);
}

}  // namespace game
