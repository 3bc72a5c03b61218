#pragma once

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace game {

// Base of a scene component the game uses one instance of per world, reached through the static
// Instance(world); from a component, Instance(world()). It never creates an instance: it finds the
// one the world's loaded scenes hold and remembers it in the world. A second instance in the same
// world warns at its creation and stays alive, unregistered. Subclasses that extend onCreate or
// onDestroy call the base first (InputManager releases its bindings before the base teardown).
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance(engine::World& world) {
        engine::Handle<T>& registered = slot(world);
        if (!registered) registered = world.findComponent<T>();
        return registered.get();
    }

    static bool IsInitialized(engine::World& world) { return static_cast<bool>(slot(world)); }

    void onCreate() override {
        engine::Handle<T>& registered = slot(world());
        if (registered && registered.get() != self()) {
            engine::log::warn("[Singleton] Trying to instantiate a second instance of a singleton class.");
            return;
        }
        registered = self();
    }

    void onDestroy() override {
        engine::Handle<T>& registered = slot(world());
        if (registered.get() == self()) registered.reset();
    }

private:
    // The registered instance of T, one per world.
    struct Slot {
        engine::Handle<T> instance;
    };

    static engine::Handle<T>& slot(engine::World& world) { return world.state<Slot>().instance; }
    T* self() { return static_cast<T*>(this); }
};

}  // namespace game
