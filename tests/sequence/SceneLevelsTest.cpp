/*
 * Drives the scene-based level manager through a real world, stepped frame by frame over a small
 * test content folder. The fixture connects a preference store, a type registry, a content library
 * and a list of scene names to one manager, counts its loaded events and collects its progress
 * reports. A test requests a level, runs a few frames so that the load can finish, and then reads
 * the level's name and the counters.
 */
#include "app/GameTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/Level.h"
#include "sequence/SceneBasedLevelManager.h"
#include "sequence/ScenesContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// Levels as scenes of tests/sequence/data: "level-a" and "level-b" hold a Level, "empty" none.
class SceneLevelsTest : public ::testing::Test {
protected:
    SceneLevelsTest() {
        world.provide(&store);
        registerAllTypes(types);
        library = std::make_unique<engine::ContentLibrary>(
            world, std::string(SHOPRAID_SOURCE_DIR) + "/tests/sequence/data", types);
        world.setSceneBuilder(library->sceneBuilder());
        assets.adopt(scenes);
        scenes.SetScenes({"level-a", "level-b", "empty", "not-built"});
        manager = &world.createObject("Game").addComponent<SceneBasedLevelManager>();
        manager->SetScenesContainer(&scenes);
        manager->OnLevelLoaded.Add([this] { ++loaded; });
        // The event is static and outlives this fixture, so the subscription that captures `this`
        // is kept for the destructor to dispose.
        progress =
            SceneBasedLevelManager::OnSceneChangeProgressChanged.Subscribe([this](float p) { reports.push_back(p); });
    }
    ~SceneLevelsTest() override {
        progress->Dispose();
        // Scenes go while the library, the scene list and the store still exist; the world itself
        // is destroyed after the first two, as members die in reverse order.
        world.unloadAll();
        world.provide<engine::PreferenceStore>(nullptr);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.runFrame(1.0 / 60);
    }
    std::string level() const {
        return manager->CurrentLevel() ? manager->CurrentLevel()->sceneObject().name() : "none";
    }

    engine::PreferenceStore store;
    engine::World world;
    engine::TypeRegistry types;
    std::unique_ptr<engine::ContentLibrary> library;
    engine::HandleTable assets;
    ScenesContainer scenes;
    SceneBasedLevelManager* manager = nullptr;
    int loaded = 0;
    std::vector<float> reports;
    DisposablePtr progress;
};

}  // namespace

TEST_F(SceneLevelsTest, AStoredIndexBeyondTheListLoadsTheLastBuiltLevelWithProgressReports) {
    // Three names but two levels: "not-built" does not count, so the stored 7 falls back to index
    // 1, "Level B".
    scenes.SetScenes({"level-a", "level-b", "not-built"});
    store.setInt("CurrentLevelNumber", 7);
    EXPECT_EQ(manager->LevelCount(), 2);
    manager->LoadLevel();
    run(4);
    EXPECT_EQ(level(), "Level B");
    EXPECT_EQ(loaded, 1);
    ASSERT_FALSE(reports.empty());
    EXPECT_FLOAT_EQ(reports.back(), 1.f);
    // The fallback applies to the load only; the stored index keeps its value.
    EXPECT_EQ(store.getInt("CurrentLevelNumber", 0), 7);
    // The next load replaces the level scene.
    manager->LoadLevel(0);
    run(4);
    EXPECT_EQ(level(), "Level A");
    EXPECT_EQ(world.findScene("level-b"), nullptr);
}

TEST_F(SceneLevelsTest, ASceneWithoutALevelIsLoggedByName) {
    engine::log::Capture capture;
    // Index 2 of the fixture's list is "empty".
    manager->LoadLevel(2);
    run(4);
    EXPECT_EQ(level(), "none");
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(capture.contains(engine::log::Level::Error,
                                 "The loaded scene 'empty' holds no Level; the level does not start."));
}
