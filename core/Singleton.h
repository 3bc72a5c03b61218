#pragma once

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace game {

// Base of a scene component the game uses one instance of, reached through the static Instance.
// It never creates an instance: it finds the one the loaded scenes hold and remembers it. A second
// instance warns at its creation and stays alive, unregistered. Subclasses that extend onCreate or
// onDestroy call the base first (InputManager releases its bindings before the base teardown).
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!IsInitialized()) {
            engine::World* world = engine::World::current();
            _instance = world ? world->findComponent<T>() : nullptr;
        }
        return _instance.get();
    }

    static bool IsInitialized() { return static_cast<bool>(_instance); }

    void onCreate() override {
        if (IsInitialized() && Instance() != self()) {
            engine::log::warn("[Singleton] Trying to instantiate a second instance of a singleton class.");
            return;
        }
        _instance = self();
    }

    void onDestroy() override {
        if (_instance.get() == self()) _instance.reset();
    }

private:
    T* self() { return static_cast<T*>(this); }

    static inline engine::Handle<T> _instance;
};

}  // namespace game
