#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "model/GameSession.h"
#include "model/ModelTypes.h"
#include "model/PersistentItems.h"
#include "model/PersistentPropertySaver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

using namespace game;

namespace {

// One run of the game's model in a child process: the real content, the store at `path`, a saver
// and a session; `play` changes what it likes, frames run until `seconds` of game time, and then
// the process is killed, with no clean shutdown.
void runKilled(const std::string& path, double seconds, const std::function<void(engine::World&, StatsModel&)>& play) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::PreferenceStore store(path);
        engine::World world;
        world.provide(&store);
        engine::TypeRegistry types;
        registerModel(types);
        engine::ContentLibrary library(world, SHOPRAID_SOURCE_DIR "/content", types);
        world.createObject("saver").addComponent<PersistentPropertySaver>();
        GameSession& session = world.createObject("session").addComponent<GameSession>();
        play(world, session.StatsModel());
        while (world.clock().time < seconds) world.runFrame(1.0 / 60);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

}  // namespace

TEST(CrossRunPersistence, CommittedProgressSurvivesAKilledRunAndLaterChangesMayBeLost) {
    TempFolder folder;
    const std::string path = folder.file("prefs.db");

    // First run: gold earned, a level bought, and the saver's delay passes before the kill.
    runKilled(path, 6.0, [](engine::World& world, StatsModel& model) {
        PersistentItems::I(world).Gold().SetValue(500);
        ASSERT_TRUE(model.LevelUp(StatId::Speed));
    });
    // Second run: more changes, killed before the saver commits them.
    runKilled(path, 2.0, [](engine::World& world, StatsModel& model) {
        PersistentItems::I(world).Gold().SetValue(PersistentItems::I(world).Gold().Value() + 1000);
        model.LevelUp(StatId::Capacity);
    });

    engine::PreferenceStore reopened(path);
    const std::int32_t speedPrice = [] {
        engine::World world;
        engine::TypeRegistry types;
        registerModel(types);
        engine::ContentLibrary library(world, SHOPRAID_SOURCE_DIR "/content", types);
        return StatsModel(world).GetLevelDef(StatId::Speed, 1).Price();
    }();
    EXPECT_EQ(reopened.getInt("Gold", -1), 500 - speedPrice);
    EXPECT_EQ(reopened.getInt("Speed", -1), 1);
    EXPECT_EQ(reopened.getInt("Capacity", 0), 0);
}
