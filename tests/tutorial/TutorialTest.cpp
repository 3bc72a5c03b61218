/*
 * Plays the main scene's first level through its tutorial and checks after each step which state
 * is current, what the arrow points at, and whether input and the guard are held during a camera
 * shot. The fixture loads the scene, lets it settle and looks up the objects that the tests then
 * act on directly, without taps. Those pointers belong to one load of the level, so after a
 * restart find() must run before they are used again.
 */
#include "engine/render/FollowCamera.h"
#include "engine/scene/SceneObject.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "sequence/MainController.h"
#include "staff/SecurityController.h"
#include "tests/support/program/InterfaceWorld.h"
#include "tutorial/TutorialController.h"
#include "world/Rack.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace game;

namespace {

// The main scene of the content folder on its first level, which carries the tutorial.
class TutorialTest : public ::testing::Test, protected InterfaceWorld {
protected:
    TutorialTest() {
        world.setSceneBuilder(library->sceneBuilder());
        world.loadSceneNow("main");
        controller = world.findComponent<MainController>();
        // Gives the loaded scene time to set up its level before find() looks inside it.
        run(0.3);
        find();
    }
    // Kept apart from the constructor because ASSERT macros return from the function they stand
    // in, which a constructor doesn't allow, and because a restarted level needs the same look-up
    // again.
    void find() {
        tutorial = world.findComponent<TutorialController>();
        ASSERT_NE(tutorial, nullptr);
        engine::SceneObject& level = Locator::Level(world)->sceneObject();
        rack = level.find("Racks/TallShelf 1")->getComponent<Rack>();
        thing = level.find("Racks/TallShelf 1/Goods/ChipsBag 5")->getComponent<Thing>();
        guard = level.find("Staff/Security 1")->getComponent<SecurityController>();
        ASSERT_TRUE(rack && thing && guard);
    }
    // States are compared by address, so the argument must be a state of the current tutorial, not
    // of one from an earlier load.
    bool in(State<TutorialController>& state) { return tutorial->TutorialSM().CurrentState() == &state; }
    bool frozen() {
        return !InputManager::Instance(world)->IsInputEnable() && !guard->PhysicsMovement().IsMoveEnable();
    }
    // Not the mere opposite of frozen(): if only one of input and guard is held, both are false,
    // so a half-done freeze or release fails either check.
    bool free() { return InputManager::Instance(world)->IsInputEnable() && guard->PhysicsMovement().IsMoveEnable(); }
    bool showing() {
        return world.findComponent<engine::FollowCamera>()->getBool(engine::FollowCamera::kShowParameter);
    }
    engine::SceneObject* arrowTarget() { return tutorial->Arrow()->Target(); }
    engine::SceneObject& hero() { return *world.findObject("Hero"); }

    MainController* controller = nullptr;
    TutorialController* tutorial = nullptr;
    Rack* rack = nullptr;
    Thing* thing = nullptr;
    SecurityController* guard = nullptr;
};

}  // namespace

TEST_F(TutorialTest, ThePlayersFirstTheftInThreeStepsWithTwoShotsThatFreezeInputAndTheGuard) {
    EXPECT_TRUE(in(tutorial->StateDestroyRack));
    EXPECT_EQ(arrowTarget(), &rack->sceneObject());
    controller->StartLevel();
    frame();
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(showing());
    // The rack shot must be over by now, with input, guard and camera all released.
    run(1.1);
    EXPECT_TRUE(free());
    EXPECT_FALSE(showing());

    // Other goods do not count; the rack breaking does.
    rack->DestroyRack();
    frame();
    EXPECT_TRUE(in(tutorial->StateTakeItem));
    EXPECT_EQ(arrowTarget(), &thing->sceneObject());

    thing->Connect(hero());
    frame();
    EXPECT_TRUE(in(tutorial->StateGoToPickup));
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(showing());
    EXPECT_EQ(arrowTarget(), Locator::Level(world)->sceneObject().find("Car"));
    // These two runs pin the length of the second shot: still frozen after 2.9 seconds, free after
    // 3.1, so it lasts about three seconds.
    run(2.9);
    EXPECT_TRUE(frozen());
    run(0.2);
    EXPECT_TRUE(free());
    EXPECT_FALSE(showing());

    // Dropped, the good is the target again; the state stays.
    thing->Disconnect(2);
    frame();
    EXPECT_EQ(arrowTarget(), &thing->sceneObject());
    EXPECT_TRUE(in(tutorial->StateGoToPickup));

    // Delivering the good ends the tutorial, seen here by the arrow's object being switched off.
    thing->GoToPickup(*Locator::Level(world)->sceneObject().find("Car/Drop Spot"));
    frame();
    EXPECT_FALSE(tutorial->Arrow()->sceneObject().activeSelf());
}

TEST_F(TutorialTest, ARackBrokenBeforePlayGoesStraightToTheGoodWithoutTheRackShot) {
    rack->DestroyRack();
    frame();
    EXPECT_TRUE(in(tutorial->StateTakeItem));
    // The rack state is already over when play starts, so StartLevel must bring neither its freeze
    // nor its shot.
    controller->StartLevel();
    frame();
    EXPECT_TRUE(free());
    EXPECT_FALSE(showing());
}

TEST_F(TutorialTest, EveryRestartOfTheLevelRunsTheTutorialAgain) {
    for (int restart = 0; restart < 3; ++restart) {
        SCOPED_TRACE(restart);
        controller->StartLevel();
        frame();
        EXPECT_TRUE(frozen()) << "the rack shot follows play on every load";
        run(1.2);
        EXPECT_TRUE(free());
        // Kept only to be compared with the new level's address; it isn't followed after the
        // restart.
        Level* before = Locator::Level(world);
        controller->RestartGameInGame();
        run(0.3);
        ASSERT_NE(Locator::Level(world), before);
        // The fixture's pointers still name objects of the old level until this call renews them.
        find();
        EXPECT_TRUE(in(tutorial->StateDestroyRack));
    }
}
