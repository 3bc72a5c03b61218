#include "core/Pool.h"

#include "core/SpawnUtils.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace game {

Pool* Pool::Instance(engine::World& world) {
    Slot& slot = world.state<Slot>();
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
    auto& queue = _items[id];
    while (!queue.empty()) {
        PoolItem* item = queue.front().get();
        queue.pop_front();
        // An idle object destroyed with its scene leaves an empty handle behind.
        if (item != nullptr) return Reuse(*item, position);
    }
    return CreateCopy(templateObject, id, position);
}

engine::SceneObject* Pool::Reuse(PoolItem& item, const engine::Vec3& position) {
    engine::SceneObject& object = item.sceneObject();
    object.setPosition(position);
    object.setLocalScale(engine::Vec3(1));
    object.setActive(true);
    item.Restart();
    return &object;
}

engine::SceneObject* Pool::CreateCopy(const engine::Template& templateObject, std::int32_t id,
                                      const engine::Vec3& position) {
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
    auto& queue = _items[id];
    const bool queued = std::any_of(queue.begin(), queue.end(),
                                    [&](const engine::Handle<PoolItem>& idle) { return idle.get() == &poolItem; });
    if (queued) {
        engine::log::error("[Pool] '{}' is already idle in the pool; the second release is skipped.",
                           poolItem.sceneObject().path());
        return;
    }
    queue.emplace_back(&poolItem);
    engine::SceneObject& object = poolItem.sceneObject();
    object.setParent(&sceneObject());
    object.setActive(false);
}

std::size_t Pool::IdleCount(std::int32_t id) const {
    const auto found = _items.find(id);
    return found == _items.end() ? 0 : found->second.size();
}

}  // namespace game
