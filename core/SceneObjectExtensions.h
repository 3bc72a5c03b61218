#pragma once

#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace game {

// Small questions about a scene object that relays, racks and the flow share.
class SceneObjectExtensions {
public:
    // Whether the bit of the object's layer (0 to 31, taken modulo 32) is set in `layerMask`.
    static bool IsInLayer(const engine::SceneObject& go, std::uint32_t layerMask);

    // The first component of `go`, in the object's component order, that implements T; null if none.
    template <class T>
    static T* GetInterface(const engine::SceneObject& go) {
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            engine::Component& component = go.component(i);
            if (component.isDestroying()) continue;
            if (auto* match = dynamic_cast<T*>(&component)) return match;
        }
        return nullptr;
    }

    // GetInterface on `go`, then on each parent up to the root; `owner`, when given, receives the
    // object it was found on. A character's colliders sit on its limbs, its controller higher up.
    template <class T>
    static T* GetInterfaceInParent(engine::SceneObject& go, engine::SceneObject** owner = nullptr) {
        for (engine::SceneObject* at = &go; at != nullptr; at = at->parent()) {
            if (T* match = GetInterface<T>(*at)) {
                if (owner != nullptr) *owner = at;
                return match;
            }
        }
        return nullptr;
    }
};

}  // namespace game
