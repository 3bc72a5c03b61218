#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/UpdateList.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Progress of a scene that loads next to the loaded ones.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

// The host: scenes and their objects, the table their handles resolve through, the update lists,
// routines, the clock and the frame loop.
// Everything a component reaches besides its own object goes through its World: the services the
// program provides (physics, input, interface, tweens, preferences, content) and the per-world
// state the engine and the game keep (registries, singleton slots). Several worlds can live at once.
class World {
public:
    // Builds the named scene's objects into `scene`; false when there is no such scene.
    using SceneBuilder = std::function<bool(const std::string& name, Scene& scene)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services: one object per class that this world's components use (physics, input, the
    // interface, tweens, preferences, content). The world does not own them; whoever provides one
    // withdraws it (provide<T>(nullptr)) before it goes.
    template <class T>
    void provide(T* service);
    template <class T>
    T* service() const;

    // The object of class T that belongs to this world, made on first use (from the world when T
    // takes one, else by default) and destroyed with the world after its scenes: registries of
    // enabled components, the game's singleton slots and static services.
    template <class T>
    T& state();

    // Scenes.
    Scene& activeScene();
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& scene(std::size_t index) const { return *scenes_[index]; }
    Scene* findScene(const std::string& name) const;
    void setSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    // Replaces every loaded scene with the named one at the end of this frame. Objects kept with
    // keepOnSceneLoad survive. False when no builder knows the name.
    bool loadScene(const std::string& name);
    // Builds the named scene next to the loaded ones over the next frames.
    std::shared_ptr<const SceneLoad> loadSceneAsync(const std::string& name);
    void unloadScene(const std::string& name);
    // Destroys every object of every scene at once; the program calls it before its systems go.
    void unloadAll();
    // Builds the named scene at once and makes it active; used at start-up.
    bool loadSceneNow(const std::string& name);
    // Marks the root of `object` to survive scene replacement.
    void keepOnSceneLoad(SceneObject& object);

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; the object stops receiving hooks at once.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    void destroyImmediate(SceneObject& object);
    void destroyImmediate(Component& component);
    // First active object with this name in the loaded scenes, or null.
    SceneObject* findObject(const std::string& name) const;
    // Enabled components of class T on active objects, in scene order, including those whose
    // creation hook is still to come.
    template <class T>
    void findComponents(std::vector<T*>& out) const;
    template <class T>
    T* findComponent() const;

    // While construction is open, new components wait with their creation hooks until it closes,
    // so a template's fields and references are all set before any hook runs.
    void beginConstruction() { ++constructionDepth_; }
    void endConstruction();

    void addSystem(FrameSystem& system);
    void removeSystem(FrameSystem& system);

    // Runs one frame that covers `realSeconds` of wall time (1/60 in headless runs).
    void runFrame(double realSeconds);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    // Grows whenever a component with a collision or trigger hook goes live or stops being live.
    std::uint64_t contactHookRevision() const { return contactHookRevision_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Routines.
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopRoutinesOf(Component& owner);
    bool isRoutineRunning(const RoutineHandle& handle) const;

    // Visits every object of the loaded scenes, depth first.
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;

private:
    friend class SceneObject;
    friend class Component;

    // Identifies a class without RTTI: the address of a variable of which each class has one
    // (writable, so the linker never folds two of them into one).
    using TypeKey = const void*;
    template <class T>
    static TypeKey keyOf() {
        static char key = 0;
        return &key;
    }
    struct ServiceEntry {
        TypeKey key;
        void* service;
    };
    struct StateHolder {
        virtual ~StateHolder() = default;
    };
    template <class T>
    struct TypedState final : StateHolder {
        explicit TypedState(World& world) : value(make(world)) {}
        static T make(World& world) {
            if constexpr (std::is_constructible_v<T, World&>) {
                return T(world);
            } else {
                (void)world;
                return T();
            }
        }
        T value;
    };
    struct StateEntry {
        TypeKey key;
        std::unique_ptr<StateHolder> holder;
        void* value;
    };

    struct RoutineSlot {
        Routine::Handle coroutine;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool running = false;
        bool stopRequested = false;
    };

    void attachComponent(Component& component);
    void activate(Component& component);
    void deactivate(Component& component);
    void refreshComponents(SceneObject& object);
    void runPendingStarts();
    void runStep();
    void callList(UpdateList& list, void (Component::*hook)());
    void resumeRoutines(RoutineWake::Kind kind);
    void resume(std::uint32_t slot);
    void finishRoutine(std::uint32_t slot);
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);
    void markDestroying(SceneObject& object);
    void processDestroyQueue();
    void processSceneChanges();
    void buildScene(const std::string& name, bool replace);
    Scene& persistentScene();
    void tearDownScene(Scene& scene);

    // First, so it goes last: every object of the world gives its slot back before the table goes.
    HandleTable handles_;
    Clock clock_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    SceneBuilder sceneBuilder_;
    std::string pendingSceneReplace_;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
    std::vector<std::string> pendingUnloads_;

    std::vector<FrameSystem*> systems_;
    UpdateList frameList_;
    UpdateList stepList_;
    UpdateList lateList_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startBatch_;
    std::vector<Component*> constructed_;
    // The batches of finished constructions that are coming alive, innermost last: a hook may build
    // and finish another construction, or destroy a component that still waits in one.
    std::vector<std::vector<Component*>*> comingAlive_;
    int constructionDepth_ = 0;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t contactHookRevision_ = 0;

    static constexpr std::size_t kRoutineRoom = 256;
    std::vector<RoutineSlot> routines_{1};
    std::vector<std::uint32_t> freeRoutineSlots_;
    std::vector<RoutineHandle> resumeBatch_;

    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;

    int targetFrameRate_ = 60;

    std::vector<ServiceEntry> services_;
    std::vector<StateEntry> states_;
};

template <class T>
void World::provide(T* service) {
    const TypeKey key = keyOf<T>();
    std::erase_if(services_, [&](const ServiceEntry& entry) { return entry.key == key; });
    if (service) services_.push_back({key, service});
}

template <class T>
T* World::service() const {
    const TypeKey key = keyOf<T>();
    for (const ServiceEntry& entry : services_) {
        if (entry.key == key) return static_cast<T*>(entry.service);
    }
    return nullptr;
}

template <class T>
T& World::state() {
    const TypeKey key = keyOf<T>();
    for (const StateEntry& entry : states_) {
        if (entry.key == key) return *static_cast<T*>(entry.value);
    }
    auto holder = std::make_unique<TypedState<T>>(*this);
    T& value = holder->value;
    states_.push_back({key, std::move(holder), &value});
    return value;
}

template <class T>
void World::findComponents(std::vector<T*>& out) const {
    forEachObject([&](SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.component(i);
            // Enabled counts, not live: a component whose creation hook has not run yet is found too.
            if (!component.enabled() || component.isDestroying()) continue;
            if (auto* match = dynamic_cast<T*>(&component)) out.push_back(match);
        }
    });
}

template <class T>
T* World::findComponent() const {
    std::vector<T*> found;
    findComponents(found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
