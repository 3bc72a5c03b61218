/*
 * Checks the static accessors of Locator, which take a world and find the level, hero, camera and
 * end-of-level delay in it. The level is searched for among the loaded objects and then cached,
 * while the others come from a Locator component in the scene. Much of the testing is about when a
 * cached answer is kept or dropped, so the order of creating, asking and destroying is what
 * matters. Plain Level in this file means the log level; the game's class is written game::Level.
 */
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "hero/HeroController.h"

#include <gtest/gtest.h>

#include <string>

using engine::log::Level;
using game::Locator;

namespace {

// Compared with whole log lines, so it must match the locator's message letter for letter.
constexpr const char* kSeveralLevels = "More than one Level in the loaded scenes; the locator hands out none";

class LocatorTest : public ::testing::Test {
protected:
    void frame() { world.runFrame(1.0 / 60.0); }
    game::Level& addLevel(const std::string& name) { return world.createObject(name).addComponent<game::Level>(); }

    engine::World world;
    engine::log::Capture capture;
};

}  // namespace

TEST_F(LocatorTest, LevelIsNoneUntilOneExistsAndNothingIsCachedMeanwhile) {
    EXPECT_EQ(Locator::Level(world), nullptr);
    game::Level& level = addLevel("Level 1");
    // The first lookup found nothing, and had that answer been cached this one would still be
    // null.
    EXPECT_EQ(Locator::Level(world), &level);
    EXPECT_EQ(capture.count(Level::Error), 0u);
}

TEST_F(LocatorTest, TwoLevelsWithAnEmptyCacheLogAnErrorOnEveryCall) {
    addLevel("Level 1");
    addLevel("Level 2");
    EXPECT_EQ(Locator::Level(world), nullptr);
    EXPECT_EQ(Locator::Level(world), nullptr);
    std::size_t errors = 0;
    // Each comparison adds 1 for a matching line and 0 otherwise; both level and text must match,
    // so other errors do not count.
    for (const auto& line : capture.lines()) errors += line.level == Level::Error && line.text == kSeveralLevels;
    EXPECT_EQ(errors, 2u);
}

TEST_F(LocatorTest, TheCacheDropsALevelThatIsBeingDestroyed) {
    game::Level& old = addLevel("Level 1");
    // This call fills the cache. Without it, the second level added below would make the lookup
    // ambiguous and log the error.
    ASSERT_EQ(Locator::Level(world), &old);
    game::Level& next = addLevel("Level 2");
    EXPECT_EQ(Locator::Level(world), &old) << "no error while the cache holds a live level";
    // A restart destroys the old level and creates the new one in the same frame: from the
    // destruction on, the new one is the level, though the old one lives to the end of the frame.
    world.destroy(old.sceneObject());
    // Asked before any frame has run: the old level still exists but is marked for destruction, so
    // it neither stays cached nor counts as a second level.
    EXPECT_EQ(Locator::Level(world), &next);
    frame();
    EXPECT_EQ(Locator::Level(world), &next);
    EXPECT_EQ(capture.count(Level::Error), 0u);
}

TEST_F(LocatorTest, AnInactiveLevelIsNotFound) {
    game::Level& level = addLevel("Level 1");
    level.sceneObject().setActive(false);
    EXPECT_EQ(Locator::Level(world), nullptr);
}

TEST_F(LocatorTest, WithoutALocatorTheAccessorsAnswerNone) {
    EXPECT_EQ(Locator::HeroController(world), nullptr);
    EXPECT_EQ(Locator::MainCameraTransform(world), nullptr);
    // The delay cannot answer with null, so it falls back to one second and logs an error instead.
    EXPECT_FLOAT_EQ(Locator::DelayBeforeEndLevel(world), 1.0f);
    EXPECT_TRUE(capture.contains(Level::Error, "DelayBeforeEndLevel needs a Locator in the scene"));
}

TEST_F(LocatorTest, TheSceneLocatorHandsOutTheHeroTheCameraAndTheDelay) {
    engine::SceneObject& main = world.createObject("Main");
    auto& hero = world.createObject("Hero", &main).addComponent<game::HeroController>();
    engine::SceneObject& cameraObject = world.createObject("Main Camera", &main);
    auto& camera = cameraObject.addComponent<engine::Camera>();
    auto& locator = main.addComponent<Locator>();
    locator.SetHeroController(&hero.sceneObject());
    locator.SetMainCamera(&camera);
    locator.SetDelayBeforeEndLevel(2.5f);

    // The hero is compared through the IHero interface, whose address inside the object may differ
    // from that of the component itself.
    EXPECT_EQ(Locator::HeroController(world), static_cast<game::IHero*>(&hero));
    EXPECT_EQ(Locator::MainCameraTransform(world), &cameraObject);
    EXPECT_FLOAT_EQ(Locator::DelayBeforeEndLevel(world), 2.5f);

    world.destroy(hero.sceneObject());
    // destroy takes effect at the end of the frame, so one frame has to run before the hero is
    // gone.
    frame();
    EXPECT_EQ(Locator::HeroController(world), nullptr) << "a destroyed hero reads as none";
}

TEST_F(LocatorTest, TheCameraTransformIsFetchedAgainOnceTheCachedOneIsGone) {
    auto& locator = world.createObject("Main").addComponent<Locator>();
    engine::SceneObject& first = world.createObject("Camera A");
    locator.SetMainCamera(&first.addComponent<engine::Camera>());
    ASSERT_EQ(Locator::MainCameraTransform(world), &first);

    engine::SceneObject& second = world.createObject("Camera B");
    locator.SetMainCamera(&second.addComponent<engine::Camera>());
    // Setting another camera does not clear the cache; the first transform is handed out for as
    // long as its object lives.
    EXPECT_EQ(Locator::MainCameraTransform(world), &first) << "cached on first use";
    // Immediate destruction empties the cached reference without a frame, and the next call
    // fetches the transform from the camera set last.
    world.destroyImmediate(first);
    EXPECT_EQ(Locator::MainCameraTransform(world), &second);
}
