/*
 * Checks how a class derived from Singleton finds and registers its one instance in a world.
 * Registration can come from the component's creation hook or from an earlier Instance read that
 * searches the scene, and the two must agree without a false duplicate warning. A second instance
 * is reported but left running, and it can take over once the first has died. The fixture's log
 * capture lets the tests count those warnings.
 */
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/scene/CodeTemplate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

using engine::log::Level;

namespace {

// Two classes over the same base, used to show that registering a Director does not make a
// Recorder available.
class Director : public game::Singleton<Director> {};
class Recorder : public game::Singleton<Recorder> {};

constexpr const char* kSecondInstanceWarning =
    "[Singleton] Trying to instantiate a second instance of a singleton class.";

// Counts exact matches at warning level, since the tests must tell one warning from two. If the
// wording in Singleton changes, kSecondInstanceWarning must change too, or this returns 0.
std::size_t secondInstanceWarnings(const engine::log::Capture& capture) {
    std::size_t count = 0;
    for (const auto& line : capture.lines()) {
        if (line.level == Level::Warn && line.text == kSecondInstanceWarning) ++count;
    }
    return count;
}

class SingletonTest : public ::testing::Test {
protected:
    void frame() { world.runFrame(1.0 / 60.0); }

    engine::World world;
    engine::log::Capture capture;
};

}  // namespace

TEST_F(SingletonTest, InstanceReadBeforeTheCreationHookRegistersTheSceneInstance) {
    Director* seenDuringBuild = nullptr;
    bool initializedDuringBuild = false;
    // The builder runs inside instantiate(), so Instance is read while the object is half built.
    // The captured locals carry what it saw out to the checks below.
    engine::CodeTemplate scene("Main", [&](engine::SceneObject& root) {
        auto& director = root.addComponent<Director>();
        // The tree is still being built: the creation hook has not run yet.
        seenDuringBuild = Director::Instance(world);
        initializedDuringBuild = Director::IsInitialized(world);
        EXPECT_EQ(seenDuringBuild, &director);
    });
    engine::SceneObject* root = scene.instantiate(world, engine::Vec3(0), engine::identityRotation());

    EXPECT_EQ(seenDuringBuild, root->getComponent<Director>());
    EXPECT_TRUE(initializedDuringBuild);
    EXPECT_EQ(Director::Instance(world), root->getComponent<Director>());
    // When the creation hook runs later, it finds its own component already registered; that must
    // not count as a second instance.
    EXPECT_EQ(secondInstanceWarnings(capture), 0u);
}

TEST_F(SingletonTest, NoInstanceReadsNoneAndLooksAgainOnEveryRead) {
    EXPECT_EQ(Director::Instance(world), nullptr);
    EXPECT_FALSE(Director::IsInitialized(world));
    EXPECT_EQ(Director::Instance(world), nullptr);

    // An inactive object's component is not an active instance; nothing is created either.
    engine::SceneObject& holder = world.createObject("holder");
    // Deactivated before the component is added, so the Director is never active here and Instance
    // passes it over.
    holder.setActive(false);
    auto& director = holder.addComponent<Director>();
    EXPECT_EQ(Director::Instance(world), nullptr);

    // A miss is not remembered: a component whose creation hook is still to come is found.
    world.beginConstruction();
    // Between beginConstruction and endConstruction the creation hook is held back, so this
    // component can be found only by a new search. A remembered miss from the reads above would
    // still give null.
    auto& pending = world.createObject("pending").addComponent<Director>();
    EXPECT_EQ(Director::Instance(world), &pending);
    world.endConstruction();
    EXPECT_EQ(Director::Instance(world), &pending);
    EXPECT_FALSE(director.isActiveAndEnabled());
    EXPECT_EQ(Recorder::Instance(world), nullptr) << "each class has its own registration";
}

TEST_F(SingletonTest, SecondInstanceWarnsOnceStaysAliveAndItsDestructionKeepsTheFirst) {
    auto& first = world.createObject("first").addComponent<Director>();
    engine::SceneObject& secondObject = world.createObject("second");
    auto& second = secondObject.addComponent<Director>();
    // Two frames, so a warning repeated per frame would raise the count above 1.
    frame();
    frame();

    EXPECT_EQ(secondInstanceWarnings(capture), 1u);
    EXPECT_TRUE(second.isActiveAndEnabled());
    EXPECT_EQ(Director::Instance(world), &first);

    // Destroying the duplicate must not clear the registration, which belongs to the first. The
    // frame lets the deferred destruction finish.
    world.destroy(secondObject);
    frame();
    EXPECT_TRUE(Director::IsInitialized(world));
    EXPECT_EQ(Director::Instance(world), &first);
    EXPECT_EQ(secondInstanceWarnings(capture), 1u);
}

TEST_F(SingletonTest, AfterTheRegisteredInstanceDiesTheNextReadFindsTheDuplicate) {
    engine::SceneObject& firstObject = world.createObject("first");
    firstObject.addComponent<Director>();
    auto& duplicate = world.createObject("second").addComponent<Director>();
    // Makes sure the first is the registered one; otherwise the takeover below would prove
    // nothing.
    ASSERT_NE(Director::Instance(world), &duplicate);

    world.destroy(firstObject);
    frame();
    // No new component is created after the destruction, so Instance has to find the existing
    // duplicate by searching again.
    EXPECT_EQ(Director::Instance(world), &duplicate);
    EXPECT_TRUE(Director::IsInitialized(world));
}

TEST_F(SingletonTest, ImmediateDestructionLeavesNoRegistrationBehind) {
    engine::SceneObject& object = world.createObject("only");
    object.addComponent<Director>();
    ASSERT_TRUE(Director::IsInitialized(world));
    // Takes effect within the call, so no frame is needed before the checks.
    world.destroyImmediate(object);
    EXPECT_FALSE(Director::IsInitialized(world));
    EXPECT_EQ(Director::Instance(world), nullptr);
}

TEST_F(SingletonTest, EachWorldHasItsOwnInstance) {
    auto& here = world.createObject("director").addComponent<Director>();
    engine::World other;
    auto& there = other.createObject("director").addComponent<Director>();
    EXPECT_EQ(Director::Instance(world), &here);
    EXPECT_EQ(Director::Instance(other), &there);
    EXPECT_EQ(secondInstanceWarnings(capture), 0u) << "one instance per world is not a duplicate";
    // Clearing one world's registration must leave the other's in place.
    other.destroyImmediate(there.sceneObject());
    EXPECT_EQ(Director::Instance(other), nullptr);
    EXPECT_EQ(Director::Instance(world), &here);
}
