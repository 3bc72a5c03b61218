/*
 * Filters the other party of a physics contact by layer and tag, then raises both events, the
 * plain one first.
 */
#include "core/BasePhysicsInteract.h"

#include "core/SceneObjectExtensions.h"
#include "engine/scene/Fields.h"

#include <cstdint>

namespace game {

void BasePhysicsInteract::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_tag", _tag);
    engine::describeField(visitor, "_layer", _layer);
}

void BasePhysicsInteract::PhysicsInteract(engine::SceneObject& obj) {
    if (!SceneObjectExtensions::IsInLayer(obj, static_cast<std::uint32_t>(_layer))) return;
    // An untagged object passes any filter: with `_tag` "Player", only an object with another
    // non-empty tag is dropped.
    if (!_tag.empty() && !obj.tag().empty() && obj.tag() != _tag) return;
    OnInteract.Invoke();
    OnInteractObject.Invoke(obj);
}

}  // namespace game
