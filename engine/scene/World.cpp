/*
 * Runs the scene world: it owns scenes, creates and destroys objects, calls component hooks and
 * resumes coroutines. A component enters through attachComponent() and activate(), which put it on
 * the update lists and the start queue, and leaves them through deactivate(). runFrame() advances
 * the clock, runs the due physics steps, then starts, frame hooks, routines, late hooks and
 * drawing. Queued destruction and scene changes come last, outside the hook passes. Hooks can
 * change the world while lists are walked, so the walks work on batches, indexes, nullable entries
 * and generation-checked handles.
 */
#include "engine/scene/World.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

const char* kPersistentSceneName = "KeepOnSceneLoad";

// Step length in double, so step times are exact multiples of 0.02 s.
constexpr double kStepSeconds = 0.02;

// Waits are asked for in float seconds; this absorbs their rounding against the double clock.
constexpr double kTimeTolerance = 1e-6;

// Runs one hook; a failure is logged and only ends that call, as the game expects of its host.
template <class F>
void guarded(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        log::error("{} of a component on '{}' failed: {}", hook, component.sceneObject().path(), failure.what());
    }
}

}  // namespace

World::World() {
    Time::bind(&clock_);
    // Room for the routines a level runs at once (a rack's break starts one for each of its goods).
    routines_.reserve(kRoutineRoom);
    freeRoutineSlots_.reserve(kRoutineRoom);
    // There is an active scene from the start, so objects created without a parent have a scene to
    // be roots of.
    scenes_.push_back(std::make_unique<Scene>(*this, "Untitled"));
    activeScene_ = scenes_.back().get();
}

World::~World() {
    // Objects go first, so their destruction hooks run while the scenes, states and clock still
    // exist.
    unloadAll();
    // A coroutine handle does not own its frame, so frames left in the table are freed by hand.
    // Slot 0 is skipped because it stands for no routine in a RoutineHandle.
    for (std::uint32_t slot = 1; slot < routines_.size(); ++slot) {
        if (routines_[slot].coroutine) routines_[slot].coroutine.destroy();
    }
    scenes_.clear();
    // Newest first: a later state may refer to an earlier one.
    while (!states_.empty()) states_.pop_back();
    // A world made or run later may have bound its own clock, which must then stay bound.
    if (&Time::clock() == &clock_) Time::bind(nullptr);
}

// ---------------------------------------------------------------- scenes

Scene& World::activeScene() { return *activeScene_; }

Scene* World::findScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

Scene& World::persistentScene() {
    if (!persistentScene_) {
        scenes_.push_back(std::make_unique<Scene>(*this, kPersistentSceneName));
        persistentScene_ = scenes_.back().get();
    }
    return *persistentScene_;
}

void World::keepOnSceneLoad(SceneObject& object) {
    // The whole tree moves, because only roots sit in a scene's list and a child shares the scene
    // of its root.
    SceneObject& root = object.root();
    Scene& keep = persistentScene();
    if (root.scene_ == &keep) return;
    auto& roots = root.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &root; });
    keep.roots_.push_back(std::move(*it));
    roots.erase(it);
    root.setSceneRecursive(&keep);
}

// Only records the name; processSceneChanges() builds the scene at the end of the frame. A second
// request before then replaces the first.
bool World::loadScene(const std::string& name) {
    if (!sceneBuilder_) {
        log::error("cannot load scene '{}': no scene builder is set", name);
        return false;
    }
    pendingSceneReplace_ = name;
    return true;
}

// The caller and the queue share the returned object. processSceneChanges() raises its progress to
// 0.5, then in a later frame to 1 with isDone set, and sets failed if no scene of that name
// results.
std::shared_ptr<const SceneLoad> World::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    pendingLoads_.push_back(load);
    return load;
}

void World::unloadScene(const std::string& name) { pendingUnloads_.push_back(name); }

// Replaces the scenes within this call, so after a successful build references to objects of the
// old scenes are dead on return, except for those in the persistent scene.
bool World::loadSceneNow(const std::string& name) {
    if (!sceneBuilder_) {
        log::error("cannot load scene '{}': no scene builder is set", name);
        return false;
    }
    buildScene(name, true);
    return findScene(name) != nullptr;
}

void World::unloadAll() {
    for (auto& scene : scenes_) tearDownScene(*scene);
}

// Destroying a root removes it from the list, which moves the loop on. Reading the list anew each
// round also catches roots that destruction hooks add to it.
void World::tearDownScene(Scene& scene) {
    while (!scene.roots_.empty()) destroyNow(*scene.roots_.back());
}

void World::buildScene(const std::string& name, bool replace) {
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    Scene* built = scenes_.back().get();
    Scene* previous = activeScene_;
    // Objects created without a parent join the active scene, so the new scene must be active
    // while the builder runs.
    activeScene_ = built;
    // The new scene's hooks wait until the old scenes are gone, so nothing sees both.
    beginConstruction();
    const bool ok = sceneBuilder_(name, *built);
    if (!ok) {
        log::error("scene '{}' could not be built", name);
        // A failed build is taken down before construction ends, so its waiting components leave
        // the queue without having run onCreate.
        activeScene_ = previous;
        tearDownScene(*built);
        std::erase_if(scenes_, [&](const auto& scene) { return scene.get() == built; });
        endConstruction();
        return;
    }
    if (replace) {
        for (auto& scene : scenes_) {
            if (scene.get() != persistentScene_ && scene.get() != built) tearDownScene(*scene);
        }
        // The scenes themselves go only after the teardown, which still uses their root lists.
        std::erase_if(scenes_,
                      [&](const auto& scene) { return scene.get() != persistentScene_ && scene.get() != built; });
    } else if (previous) {
        activeScene_ = previous;
    }
    // If no outer construction is open, the new scene's components get onCreate and onEnable here.
    endConstruction();
}

void World::processSceneChanges() {
    if (!pendingSceneReplace_.empty()) {
        // The request is taken out before building, because a hook run by the build may call
        // loadScene() again and that name must last until the next frame.
        const std::string name = std::move(pendingSceneReplace_);
        pendingSceneReplace_.clear();
        buildScene(name, true);
    }
    // An additive load reports half progress for a frame before it builds, so callers can show it.
    for (auto& load : pendingLoads_) {
        if (load->progress < 0.5f) {
            load->progress = 0.5f;
            continue;
        }
        if (!sceneBuilder_) {
            load->failed = true;
        } else {
            buildScene(load->name, false);
            load->failed = findScene(load->name) == nullptr;
        }
        load->progress = 1;
        load->isDone = true;
    }
    std::erase_if(pendingLoads_, [](const auto& load) { return load->isDone; });
    for (const std::string& name : pendingUnloads_) {
        Scene* scene = findScene(name);
        if (!scene || scene == persistentScene_) {
            log::warn("cannot unload scene '{}': it is not loaded", name);
            continue;
        }
        tearDownScene(*scene);
        std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
        // Unloading the active scene hands its role to the last remaining scene, or to a fresh
        // empty one. The persistent scene is passed over, so new roots do not become permanent by
        // accident.
        if (activeScene_ == scene) {
            activeScene_ = nullptr;
            for (auto& s : scenes_) {
                if (s.get() != persistentScene_) activeScene_ = s.get();
            }
            if (!activeScene_) {
                scenes_.push_back(std::make_unique<Scene>(*this, "Untitled"));
                activeScene_ = scenes_.back().get();
            }
        }
    }
    pendingUnloads_.clear();
}

// ---------------------------------------------------------------- objects

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    Scene* scene = parent ? parent->scene_ : activeScene_;
    // Uses plain new because the constructor is private and std::make_unique could not reach it.
    std::unique_ptr<SceneObject> object(new SceneObject(*this, scene, std::move(name)));
    SceneObject& ref = *object;
    handles_.adopt(ref);
    if (parent) {
        ref.parent_ = parent;
        // Inherits the effective state, so components added under an inactive parent stay dormant
        // until it becomes active.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        scene->roots_.push_back(std::move(object));
    }
    return ref;
}

// Visits each parent before its children, including inactive objects and those already marked for
// destruction.
void World::forEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
        visit(object);
        for (std::size_t i = 0; i < object.childCount(); ++i) walk(object.child(i));
    };
    for (const auto& scene : scenes_) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) walk(scene->root(i));
    }
}

SceneObject* World::findObject(const std::string& name) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& object) {
        // The walk does not stop at a match, so the test of found keeps the first one.
        if (!found && object.activeInHierarchy() && !object.isDestroying() && object.name() == name) found = &object;
    });
    return found;
}

// Disables the whole subtree while all of it still exists. Here onDisable reaches the parent
// before its children, the reverse of setActive(false).
void World::markDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (auto& component : object.components_) {
        if (component->destroying_) continue;
        component->destroying_ = true;
        if (component->live_) deactivate(*component);
    }
    for (auto& childObject : object.children_) markDestroying(*childObject);
}

void World::destroy(SceneObject& object) {
    if (object.destroying_) return;
    markDestroying(object);
    // Queued as a handle because an immediate destruction may come first; processDestroyQueue()
    // skips handles that give null.
    destroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    if (component.live_) deactivate(component);
    destroyComponents_.emplace_back(&component);
}

void World::destroyImmediate(SceneObject& object) { destroyNow(object); }

void World::destroyImmediate(Component& component) { destroyNow(component); }

void World::destroyNow(Component& component) {
    component.destroying_ = true;
    if (component.live_) deactivate(component);
    // A component that never got onCreate gets no onDestroy either, so the two stay paired.
    if (component.created_) guarded(component, "onDestroy", [&] { component.onDestroy(); });
    stopRoutinesOf(component);
    // A start hook may destroy a component that waits for its start in the same batch.
    if (!component.started_)
        std::replace(startBatch_.begin(), startBatch_.end(), &component, static_cast<Component*>(nullptr));
    // Only a component whose creation waits for its construction to end sits in that list, once.
    // Trees go last part first, so the search starts at the back.
    if (!component.created_) {
        const auto waiting = std::find(constructed_.rbegin(), constructed_.rend(), &component);
        // A reverse iterator's base() lies one past its element, so it is advanced once to get the
        // element itself: for the last of three, base() is end() and the advanced one points to
        // the third.
        if (waiting != constructed_.rend()) constructed_.erase(std::next(waiting).base());
        // endConstruction() may be walking these batches, so the entry is nulled instead of erased
        // to keep that walk valid.
        for (std::vector<Component*>* batch : comingAlive_)
            std::replace(batch->begin(), batch->end(), &component, static_cast<Component*>(nullptr));
    }
    // An object's components go last first, so the search starts at the back.
    auto& list = component.owner_->components_;
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.rend()) list.erase(std::next(it).base());
}

void World::destroyNow(SceneObject& object) {
    // Each onDisable in the subtree runs before the first object in it is freed. After destroy()
    // the components are already marked and are passed over.
    markDestroying(object);
    // Children go first, so a parent's onDestroy still finds itself whole but its subtree gone.
    while (!object.children_.empty()) destroyNow(*object.children_.back());
    while (!object.components_.empty()) destroyNow(*object.components_.back());
    // Systems are told after the components are gone but while the object itself still exists.
    for (FrameSystem* system : systems_) system->objectDestroyed(object);
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& p) { return p.get() == &object; });
    // Erasing the owning pointer frees the object, so nothing may touch it after this.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
}

void World::processDestroyQueue() {
    // Destruction hooks may queue more destruction; loop until the queues stay empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out so that hooks can add to it while this batch is walked; the outer
        // loop picks up what they add.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            if (Component* component = handle.get()) destroyNow(*component);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects) {
            if (SceneObject* object = handle.get()) destroyNow(*object);
        }
    }
}

// ---------------------------------------------------------------- component lifecycle

void World::attachComponent(Component& component) {
    // While a tree is being built its components only queue up; endConstruction() wakes them once
    // the tree is complete.
    if (constructionDepth_ > 0) {
        constructed_.push_back(&component);
        return;
    }
    if (component.owner_->activeInHierarchy_) activate(component);
}

void World::endConstruction() {
    // Constructions nest and only the outermost one releases the queue: one nested in a scene
    // build leaves the depth above 0 and returns here.
    if (--constructionDepth_ > 0) return;
    // Moved to a local list because hooks may open constructions of their own, which fill
    // constructed_ again.
    auto batch = std::move(constructed_);
    constructed_.clear();
    // Registered so that destroyNow() can null entries that a hook destroys before their turn.
    comingAlive_.push_back(&batch);
    for (Component* component : batch) {
        // Components on inactive objects are passed over here; they get onCreate when their object
        // first becomes active.
        if (component && component->owner_->activeInHierarchy_ && !component->destroying_) activate(*component);
    }
    comingAlive_.pop_back();
}

void World::activate(Component& component) {
    if (component.destroying_ || !component.owner_->activeInHierarchy_ || constructionDepth_ > 0) return;
    if (!component.created_) {
        // Set before the hook, so an activation from within onCreate does not run it a second
        // time.
        component.created_ = true;
        guarded(component, "onCreate", [&] { component.onCreate(); });
    }
    // Checked again because onCreate may have disabled or destroyed the component, deactivated its
    // object, or already made it live.
    if (!component.enabled_ || component.live_ || component.destroying_ || !component.owner_->activeInHierarchy_)
        return;
    component.live_ = true;
    if (component.hooks_ & kHookFrame) frameList_.add(&component, component.order_);
    if (component.hooks_ & kHookStep) stepList_.add(&component, component.order_);
    if (component.hooks_ & kHookLateFrame) lateList_.add(&component, component.order_);
    if (component.hooks_ & kHookContact) ++contactHookRevision_;
    if (!component.started_) pendingStarts_.push_back(&component);
    // Runs last, when the component is live and listed, so onEnable can already start routines.
    guarded(component, "onEnable", [&] { component.onEnable(); });
}

void World::deactivate(Component& component) {
    if (!component.live_) return;
    // Cleared before anything else, so a nested call returns at once and startRoutine() refuses
    // new routines during onDisable. started_ is kept, so onStart does not run again on the next
    // activation.
    component.live_ = false;
    if (component.hooks_ & kHookFrame) frameList_.remove(&component, component.order_);
    if (component.hooks_ & kHookStep) stepList_.remove(&component, component.order_);
    if (component.hooks_ & kHookLateFrame) lateList_.remove(&component, component.order_);
    if (component.hooks_ & kHookContact) ++contactHookRevision_;
    // Only a live component that has not started waits in the start list.
    if (!component.started_) std::erase(pendingStarts_, &component);
    stopRoutinesOf(component);
    guarded(component, "onDisable", [&] { component.onDisable(); });
}

void World::refreshComponents(SceneObject& object) {
    // Walked by index with the size read each round, because hooks may add components to this
    // object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (object.activeInHierarchy_) {
            activate(component);
        } else {
            deactivate(component);
        }
    }
}

void World::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Starts queued by onStart land in the emptied pendingStarts_ and run in the next round of
        // this same call.
        startBatch_.swap(pendingStarts_);
        std::sort(startBatch_.begin(), startBatch_.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Component* component = startBatch_[i];
            // The entry may have been nulled by destruction or disabled by an earlier start. A
            // component disabled and enabled again during the batch is in both lists, and started_
            // keeps it from starting twice.
            if (!component || component->started_ || !component->live_) continue;
            component->started_ = true;
            guarded(*component, "onStart", [&] { component->onStart(); });
        }
        startBatch_.clear();
    }
}

void World::callList(UpdateList& list, void (Component::*hook)()) {
    // Flushing only here means that components added during the pass wait for the next one.
    list.flush();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list.at(i);
        // A component can be listed before it has started: one enabled during onFrame is on the
        // late list already, but its onLateFrame waits until onStart has run.
        if (!component || !component->started_ || !component->live_) continue;
        guarded(*component, "update", [&] { (component->*hook)(); });
    }
}

// ---------------------------------------------------------------- frame loop

void World::addSystem(FrameSystem& system) { systems_.push_back(&system); }

void World::removeSystem(FrameSystem& system) { std::erase(systems_, &system); }

void World::runStep() {
    // Components that became live since the last start pass get onStart before their first onStep.
    runPendingStarts();
    clock_.inStep = true;
    ++clock_.stepCount;
    // Multiplied from the count rather than summed, so rounding does not build up: step 50 is at
    // 1.0 s.
    clock_.stepTime = static_cast<double>(clock_.stepCount) * kStepSeconds;
    callList(stepList_, &Component::onStep);
    for (FrameSystem* system : systems_) system->physicsStep(Time::kFixedDeltaTime);
    resumeRoutines(RoutineWake::Kind::Step);
    clock_.inStep = false;
}

void World::runFrame(double realSeconds) {
    // The static Time reads the clock of the world whose frame runs.
    Time::bind(&clock_);
    // A long stall slows the game instead of running a burst of steps.
    const double maxFrame = kStepSeconds * Time::kMaxStepsPerFrame;
    // A stall of 0.5 s counts as 0.1 s, five steps of 0.02, and a negative time counts as 0.
    const double frameSeconds = std::min(std::max(realSeconds, 0.0), maxFrame);
    ++clock_.frameCount;
    clock_.unscaledTime += frameSeconds;
    const double scaled = frameSeconds * clock_.timeScale;
    clock_.deltaTime = static_cast<float>(scaled);
    clock_.time += scaled;

    for (FrameSystem* system : systems_) system->input();

    // Step n is due once game time reaches n * 0.02. At 0.05 s with one step done, step 2 at 0.04
    // runs and step 3 at 0.06 waits. Steps beyond the limit stay due for the next frame.
    for (int steps = 0; steps < Time::kMaxStepsPerFrame; ++steps) {
        const double next = static_cast<double>(clock_.stepCount + 1) * kStepSeconds;
        if (next > clock_.time + kTimeTolerance) break;
        runStep();
    }

    // Needed even after the steps, since their hooks may have enabled components and a frame may
    // run no step at all.
    runPendingStarts();
    callList(frameList_, &Component::onFrame);
    resumeRoutines(RoutineWake::Kind::Frame);
    for (FrameSystem* system : systems_) system->afterRoutines();
    callList(lateList_, &Component::onLateFrame);
    for (FrameSystem* system : systems_) system->lateFrame();

    // The share of a step passed since the latest one: at 0.05 s after the step at 0.04, it is
    // 0.5. The clamp holds it at 1 when steps are still owed.
    const double sinceStep = clock_.time - clock_.stepTime;
    const float interpolation = static_cast<float>(std::clamp(sinceStep / kStepSeconds, 0.0, 1.0));
    for (FrameSystem* system : systems_) system->draw(interpolation);

    resumeRoutines(RoutineWake::Kind::EndOfFrame);
    // Objects destroyed during the frame exist until here, so drawing and the end-of-frame
    // routines can still reach them.
    processDestroyQueue();
    processSceneChanges();
}

// ---------------------------------------------------------------- routines

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    // From here this function owns the frame, so it must either store it in a slot or destroy it.
    Routine::Handle coroutine = routine.release();
    if (!coroutine) return {};
    if (!owner.live_) {
        log::error("cannot start a routine on an inactive component of '{}'", owner.sceneObject().path());
        coroutine.destroy();
        return {};
    }
    std::uint32_t slot;
    if (freeRoutineSlots_.empty()) {
        slot = static_cast<std::uint32_t>(routines_.size());
        routines_.push_back({});
    } else {
        // A reused slot keeps its raised generation, so handles to its former routine do not match
        // the new one.
        slot = freeRoutineSlots_.back();
        freeRoutineSlots_.pop_back();
    }
    RoutineSlot& entry = routines_[slot];
    entry.coroutine = coroutine;
    entry.owner = &owner;
    entry.stopRequested = false;
    ++owner.routineCount_;
    // Copied before the resume, which may grow the table or finish the routine. In the latter case
    // the returned handle is already out of date.
    const RoutineHandle handle{slot, entry.generation};
    // The routine runs up to its first wait inside this call.
    resume(slot);
    return handle;
}

// Slots are reused, so the generation tells routines apart: a handle with generation 3 fails once
// that routine has finished and the slot stands at 4.
bool World::isRoutineRunning(const RoutineHandle& handle) const {
    return handle.slot != 0 && handle.slot < routines_.size() &&
           routines_[handle.slot].generation == handle.generation && routines_[handle.slot].coroutine &&
           !routines_[handle.slot].stopRequested;
}

void World::stopRoutine(RoutineHandle& handle) {
    if (isRoutineRunning(handle)) {
        RoutineSlot& entry = routines_[handle.slot];
        // A coroutine may not be destroyed while it executes, as when it stops itself. The flag
        // makes resume() finish it at its next suspension.
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            finishRoutine(handle.slot);
        }
    }
    handle = {};
}

void World::stopRoutinesOf(Component& owner) {
    // The count spares a scan of the table for components without routines.
    if (owner.routineCount_ == 0) return;
    for (std::uint32_t slot = 1; slot < routines_.size(); ++slot) {
        RoutineSlot& entry = routines_[slot];
        if (entry.owner != &owner || !entry.coroutine) continue;
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            finishRoutine(slot);
        }
    }
}

// The routine must be suspended, since destroying the frame also destroys its local variables.
// Raising the generation outdates the handles before the slot is offered again.
void World::finishRoutine(std::uint32_t slot) {
    RoutineSlot& entry = routines_[slot];
    entry.coroutine.destroy();
    entry.coroutine = {};
    if (entry.owner) --entry.owner->routineCount_;
    entry.owner = nullptr;
    entry.running = false;
    entry.stopRequested = false;
    ++entry.generation;
    freeRoutineSlots_.push_back(slot);
}

void World::resume(std::uint32_t slot) {
    RoutineSlot& entry = routines_[slot];
    entry.running = true;
    Routine::Handle coroutine = entry.coroutine;
    coroutine.resume();
    // The slot table may have grown during the resume; look the entry up again.
    RoutineSlot& after = routines_[slot];
    after.running = false;
    // final_suspend() suspends, so the frame outlives the routine's end and its promise can still
    // be read until finishRoutine().
    auto& promise = coroutine.promise();
    if (promise.failure) {
        try {
            // Rethrown only to reach the message of the exception that the promise stored.
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& failure) {
            log::error("a routine on '{}' failed: {}", after.owner->sceneObject().path(), failure.what());
        }
        finishRoutine(slot);
    } else if (coroutine.done() || after.stopRequested) {
        finishRoutine(slot);
    }
}

// Collects the due routines first and resumes them afterwards, so one that waits again is not run
// twice in a pass and the table may grow meanwhile.
void World::resumeRoutines(RoutineWake::Kind kind) {
    resumeBatch_.clear();
    for (std::uint32_t slot = 1; slot < routines_.size(); ++slot) {
        const RoutineSlot& entry = routines_[slot];
        if (!entry.coroutine || entry.stopRequested) continue;
        const RoutineWake& wake = entry.coroutine.promise().wake;
        bool due = false;
        switch (kind) {
            case RoutineWake::Kind::Frame:
                // A wait begun in frame 7 is due from frame 8 at the earliest, even for zero
                // seconds. Timed waits also need game time to have reached their mark.
                due = (wake.kind == RoutineWake::Kind::Frame && wake.counter < clock_.frameCount) ||
                      (wake.kind == RoutineWake::Kind::Seconds && wake.counter < clock_.frameCount &&
                       clock_.time + kTimeTolerance >= wake.time);
                break;
            case RoutineWake::Kind::EndOfFrame:
                // Unlike the others this accepts the current count: a wait begun in frame 7
                // resumes at the end of frame 7.
                due = wake.kind == RoutineWake::Kind::EndOfFrame && wake.counter <= clock_.frameCount;
                break;
            case RoutineWake::Kind::Step:
                // A wait begun during step 12 resumes after step 13.
                due = wake.kind == RoutineWake::Kind::Step && wake.counter < clock_.stepCount;
                break;
            // Timed waits are served by the Frame pass above, so this kind has no pass of its own.
            case RoutineWake::Kind::Seconds: break;
        }
        // Stored with its generation, because an earlier routine of the batch may end this one and
        // a new one may take its slot.
        if (due) resumeBatch_.push_back({slot, entry.generation});
    }
    for (const RoutineHandle& handle : resumeBatch_) {
        // A routine resumed earlier in this batch may have stopped this one.
        if (isRoutineRunning(handle)) resume(handle.slot);
    }
}

}  // namespace engine
