/*
 * Pins down when a World calls the hooks of its components, and in which order. Recorder
 * components append "name.hook" to one shared list, and each test changes the scene, runs frames
 * and compares the list with the expected sequence. Actions attached to a Recorder let a test
 * create, destroy or deactivate things in the middle of a hook, which is where the order matters
 * most. The frame lengths decide how many physics steps run, so they are part of each expectation.
 */
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all recorders and kept outside them, so that the calls of a destroyed component can
// still be read.
std::vector<std::string> calls;

// Records every hook it receives as "name.hook".
class Recorder : public Component {
public:
    explicit Recorder(std::string name = {}) : label(std::move(name)) {}
    std::string label;
    // Each action runs after its hook has been recorded, so whatever it causes comes later in the
    // list.
    std::function<void(Recorder&)> onCreateAction;
    std::function<void(Recorder&)> onStepAction;
    std::function<void(Recorder&)> onStartAction;
    std::function<void(Recorder&)> onFrameAction;

    void onCreate() override {
        calls.push_back(label + ".create");
        if (onCreateAction) onCreateAction(*this);
    }
    void onEnable() override { calls.push_back(label + ".enable"); }
    void onStart() override {
        calls.push_back(label + ".start");
        if (onStartAction) onStartAction(*this);
    }
    void onFrame() override {
        calls.push_back(label + ".frame");
        if (onFrameAction) onFrameAction(*this);
    }
    void onStep() override {
        calls.push_back(label + ".step");
        if (onStepAction) onStepAction(*this);
    }
    void onLateFrame() override { calls.push_back(label + ".late"); }
    void onDisable() override { calls.push_back(label + ".disable"); }
    void onDestroy() override { calls.push_back(label + ".destroy"); }
};

// Runs before ordinary components.
class EarlyRecorder : public Recorder {
public:
    using Recorder::Recorder;
    // Lower values run earlier; the test adds this component last to show that the order of adding
    // does not win.
    static constexpr int kExecutionOrder = -100;
};

Recorder& addRecorder(SceneObject& object, const std::string& label) { return object.addComponent<Recorder>(label); }

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each test; without this a test would begin with the calls of the one
    // before.
    void SetUp() override { calls.clear(); }
    World world;
    // Too short for a physics step in a fresh world, whereas a first frame of 0.02 s gives one.
    static constexpr double kFrame = 1.0 / 60.0;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    SceneObject& object = world.createObject("a");
    Recorder& r = addRecorder(object, "a");
    (void)r;
    // Creating and enabling happen inside addComponent; the start waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable"}));
    calls.clear();
    // 0.04 s: two physics steps, then the frame.
    world.runFrame(0.04);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "a.step", "a.step", "a.frame", "a.late"}));
    calls.clear();
    // Disabling comes at once, but the destroy hook waits for the end of the next frame.
    world.destroy(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable"}));
    world.runFrame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    SceneObject& object = world.createObject("o");
    addRecorder(object, "first");
    addRecorder(object, "second");
    object.addComponent<EarlyRecorder>("early");
    // Drops the create and enable calls, which came in the order of adding.
    calls.clear();
    world.runFrame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.start", "first.start", "second.start", "early.step", "first.step",
                                               "second.step", "early.frame", "first.frame", "second.frame",
                                               "early.late", "first.late", "second.late"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameStartsBeforeItsFirstUpdate) {
    SceneObject& object = world.createObject("o");
    Recorder& spawner = addRecorder(object, "spawner");
    spawner.onFrameAction = [&](Recorder& self) {
        // The count lets the spawner add only one component, although its frame hook runs again in
        // the second frame.
        if (self.sceneObject().componentCount() == 1) addRecorder(self.sceneObject(), "late-born");
    };
    world.runFrame(kFrame);
    calls.clear();
    world.runFrame(0.02);
    // The newcomer's start comes ahead of the steps. Even with the first frame's 1/60 s added,
    // 0.02 s makes about 0.037 s, less than the 0.04 s that gives two steps, so one step is
    // expected.
    EXPECT_EQ(calls, (std::vector<std::string>{"late-born.start", "spawner.step", "late-born.step", "spawner.frame",
                                               "late-born.frame", "spawner.late", "late-born.late"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameSkipsThatFrame) {
    SceneObject& object = world.createObject("o");
    Recorder& spawner = addRecorder(object, "spawner");
    spawner.onFrameAction = [&](Recorder& self) {
        if (self.sceneObject().componentCount() == 1) addRecorder(self.sceneObject(), "child");
    };
    calls.clear();
    world.runFrame(kFrame);  // no physics step in the first 1/60 s
    // The child is created and enabled inside the spawner's frame hook, yet gets neither a start
    // nor the late hook of that same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.start", "spawner.frame", "child.create", "child.enable",
                                               "spawner.late"}));
}

TEST_F(LifecycleTest, DeactivatedDuringStepIsNotCalledAgain) {
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b");
    Recorder& ra = addRecorder(a, "a");
    addRecorder(b, "b");
    // The first component steps before the second, so the second is switched off just before its
    // own turn.
    ra.onStepAction = [&](Recorder&) { b.setActive(false); };
    world.runFrame(kFrame);
    calls.clear();
    world.runFrame(0.02);
    // There is no "b.step": the loop must notice the change while it is running.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.step", "b.disable", "a.frame", "a.late"}));
    calls.clear();
    // Otherwise the next step would switch the object off again.
    ra.onStepAction = nullptr;
    b.setActive(true);
    world.runFrame(0.02);
    // No second "b.start": a component starts once, however often its object is switched off and
    // on.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"b.enable", "a.step", "b.step", "a.frame", "b.frame", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, DestroyedInItsOwnFirstFrameGetsNoUpdates) {
    SceneObject& object = world.createObject("o");
    Recorder& r = addRecorder(object, "r");
    // The destruction is requested inside the first hook of the frame, with the step and frame
    // hooks still to come.
    r.onStartAction = [&](Recorder& self) { self.world().destroy(self.sceneObject()); };
    Handle<SceneObject> handle(&object);
    calls.clear();
    world.runFrame(0.02);
    // Disabling follows at once and destruction at the end of the same frame, with no step, frame
    // or late hook between.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.start", "r.disable", "r.destroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    SceneObject& parent = world.createObject("parent");
    parent.setActive(false);
    // The child is not switched off itself; the inactive parent is enough to hold back its
    // component's creation.
    SceneObject& child = world.createObject("child", &parent);
    addRecorder(child, "c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.create", "c.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    SceneObject& object = world.createObject("o");
    Recorder& r = addRecorder(object, "r");
    r.setEnabled(false);
    world.runFrame(0.02);
    // The component was enabled when it was added, so all three calls come from before the frame,
    // and the frame adds none.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable"}));
    calls.clear();
    r.setEnabled(true);
    world.runFrame(0.02);
    // Creation is not repeated, but the start that was held back now runs, ahead of the step.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.enable", "r.start", "r.step", "r.frame", "r.late"}));
}

TEST_F(LifecycleTest, DeferredDestructionKeepsHandlesLiveUntilFrameEnd) {
    SceneObject& parent = world.createObject("parent");
    SceneObject& child = world.createObject("child", &parent);
    Recorder& r = addRecorder(child, "c");
    Handle<SceneObject> parentHandle(&parent);
    Handle<Recorder> componentHandle(&r);
    // Only marks the parent and what lies under it: handles still read, but a search by name no
    // longer finds it.
    world.destroy(parent);
    EXPECT_TRUE(parentHandle);
    EXPECT_TRUE(componentHandle);
    EXPECT_TRUE(parent.isDestroying());
    EXPECT_EQ(world.findObject("parent"), nullptr);
    world.runFrame(kFrame);
    EXPECT_FALSE(parentHandle);
    // The component belongs to the child, so it went along with the parent's whole subtree.
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.get(), nullptr);
    // Access through an empty handle throws instead of following a null pointer.
    EXPECT_THROW(static_cast<void>(componentHandle->label), EmptyHandleError);
}

TEST_F(LifecycleTest, ImmediateDestructionOfAComponent) {
    SceneObject& object = world.createObject("o");
    Recorder& r = addRecorder(object, "r");
    Handle<Recorder> handle(&r);
    // Unlike destroy, this runs both closing hooks before it returns, so the handle is empty
    // without a frame having run.
    world.destroyImmediate(r);
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.componentCount(), 0u);
    world.runFrame(0.02);
    // The frame adds nothing: the start that was pending went with the component.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable", "r.destroy"}));
}

// A start hook that destroys, at once, a component waiting for its own start in the same batch:
// that one never starts, and the batch goes on.
TEST_F(LifecycleTest, DestroyedAtOnceWhileStartsRunItNeverStarts) {
    SceneObject& object = world.createObject("o");
    Recorder& first = addRecorder(object, "first");
    Recorder& second = addRecorder(object, "second");
    addRecorder(object, "third");
    first.onStartAction = [&](Recorder& self) { self.world().destroyImmediate(second); };
    calls.clear();
    world.runFrame(0.02);
    // Only the first four calls matter here; the steps and frame hooks of the two survivors follow
    // them.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"first.start", "second.disable", "second.destroy", "third.start"}));
}

// A create hook that destroys, at once, a component built in the same construction: that one is
// never created, and the rest of the construction comes alive.
TEST_F(LifecycleTest, DestroyedAtOnceWhileAConstructionComesAliveItIsNeverCreated) {
    // While a construction is open, new components wait, and their create and enable hooks run in
    // endConstruction.
    world.beginConstruction();
    SceneObject& object = world.createObject("o");
    Recorder& first = addRecorder(object, "first");
    Recorder& second = addRecorder(object, "second");
    addRecorder(object, "third");
    first.onCreateAction = [&](Recorder& self) { self.world().destroyImmediate(second); };
    calls.clear();
    world.endConstruction();
    // The destroyed one leaves no trace, not even a disable or destroy, because it never had its
    // create hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"first.create", "first.enable", "third.create", "third.enable"}));
}

TEST_F(LifecycleTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    SceneObject& object = world.createObject("o");
    Recorder& bad = addRecorder(object, "bad");
    addRecorder(object, "good");
    Handle<SceneObject> empty;
    // Using the empty handle throws inside the hook.
    bad.onFrameAction = [&](Recorder&) { (void)empty->name(); };
    log::Capture capture;
    calls.clear();
    world.runFrame(kFrame);
    // The failure costs only the rest of that one hook: the next component gets its frame, and the
    // failing one still gets its late hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"bad.start", "good.start", "bad.frame", "good.frame", "bad.late",
                                               "good.late"}));
    EXPECT_TRUE(capture.contains(log::Level::Error, "empty handle"));
}

TEST_F(LifecycleTest, FindsActiveObjectsAndEnabledComponents) {
    SceneObject& a = world.createObject("target");
    SceneObject& b = world.createObject("target");
    addRecorder(a, "a");
    Recorder& rb = addRecorder(b, "b");
    a.setActive(false);
    // The inactive object was made first and has the same name, so the search has to pass over it.
    EXPECT_EQ(world.findObject("target"), &b);
    std::vector<Recorder*> found;
    world.findComponents(found);
    EXPECT_EQ(found, std::vector<Recorder*>{&rb});
    // The object stays active; a disabled component alone is enough to be left out.
    rb.setEnabled(false);
    EXPECT_EQ(world.findComponent<Recorder>(), nullptr);
}
