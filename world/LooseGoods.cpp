/*
 * Walks the subtree depth first, its own object included, and starts the delayed release of each
 * Thing, on inactive objects too.
 */
#include "world/LooseGoods.h"

#include "engine/scene/SceneObject.h"
#include "world/Thing.h"

namespace game {

namespace {

void release(engine::SceneObject& object) {
    if (Thing* thing = object.getComponent<Thing>()) thing->EnableAfterDelay();
    for (std::size_t i = 0; i < object.childCount(); ++i) release(object.child(i));
}

}  // namespace

void LooseGoods::onStart() { release(sceneObject()); }

}  // namespace game
