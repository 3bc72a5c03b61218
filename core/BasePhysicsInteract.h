#pragma once

#include "core/Event.h"
#include "core/IDisposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace game {

// Base of the physics relays: turns a contact or trigger call of the host into events anyone can
// subscribe to, after filtering the other party by layer and tag. Subclasses answer one host call
// each and pass the other party's scene object to PhysicsInteract.
class BasePhysicsInteract : public engine::Component {
public:
    // Every layer; the layer filter is a bit set of layer numbers.
    static constexpr int kAllLayers = -1;

    Event<> OnInteract;
    Event<engine::SceneObject&> OnInteractObject;

    void describe(engine::FieldVisitor& visitor) override;

    DisposablePtr SubscribeOnInteract(Handler<> call) { return OnInteract.Subscribe(std::move(call)); }
    DisposablePtr SubscribeOnInteractObject(Handler<engine::SceneObject&> call) {
        return OnInteractObject.Subscribe(std::move(call));
    }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int LayerMask() const { return _layer; }
    void SetLayerMask(int mask) { _layer = mask; }

protected:
    BasePhysicsInteract() = default;

    // Drops `obj` when its layer is outside `_layer`, then when both tags are set and differ;
    // otherwise raises OnInteract and then OnInteractObject.
    void PhysicsInteract(engine::SceneObject& obj);

private:
    std::string _tag;
    int _layer = kAllLayers;
};

}  // namespace game
