/*
 * Runs a countdown that ends in PoolItem::Release. Enabling looks up the PoolItem and subscribes
 * RestartObject to its OnRestart, and destruction removes that handler.
 */
#include "core/ReleaseAfterDelay.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ReleaseAfterDelay::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_delay", _delay);
}

// The first enabling subscribes, so a copy the pool makes ahead of play is ready when it is first used.
void ReleaseAfterDelay::onEnable() {
    if (!_poolItem) {
        _poolItem = sceneObject().getComponent<PoolItem>();
        if (!_poolItem) {
            engine::log::error("[ReleaseAfterDelay] '{}' has no PoolItem to release; the timer does not start.",
                               sceneObject().path());
            return;
        }
        _poolItem->OnRestart.Add(Handler<>(this, &ReleaseAfterDelay::RestartObject));
    }
    // When the pool reuses an object, activation leads here and OnRestart then calls RestartObject
    // again; the second call replaces the first countdown, so one release follows.
    RestartObject();
}

void ReleaseAfterDelay::onDestroy() {
    if (PoolItem* item = _poolItem.get()) {
        // Handlers bound to the same object and method compare equal, so this new one matches the
        // one added in onEnable.
        item->OnRestart.Remove(Handler<>(this, &ReleaseAfterDelay::RestartObject));
    }
}

void ReleaseAfterDelay::RestartObject() {
    stopRoutine(_routine);
    _routine = startRoutine(ReleaseLater());
}

engine::Routine ReleaseAfterDelay::ReleaseLater() {
    co_await engine::waitSeconds(_delay);
    if (PoolItem* item = _poolItem.get()) item->Release();
}

}  // namespace game
