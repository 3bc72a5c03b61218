/*
 * Switches between two built scenes and checks that the ordinary root goes while an object with
 * KeepOnSceneLoad stays, together with its child.
 */
#include "engine/scene/World.h"
#include "flow/KeepOnSceneLoad.h"

#include <gtest/gtest.h>

TEST(KeepOnSceneLoad, ItsTreeSurvivesTheSwitchToAnotherScene) {
    engine::World world;
    world.setSceneBuilder([&world](const std::string& name, engine::Scene&) {
        engine::World& host = world;
        host.createObject(name + " root");
        // Services are built for the Loader scene alone, so finding them under Main proves they
        // survived and were not made again.
        if (name == "Loader") {
            engine::SceneObject& services = host.createObject("services");
            services.addComponent<game::KeepOnSceneLoad>();
            host.createObject("audio", &services);
        }
        return true;
    });
    ASSERT_TRUE(world.loadSceneNow("Loader"));
    world.runFrame(1.0 / 60.0);
    // Unlike loadSceneNow, this needs a frame before the result can be checked.
    world.loadScene("Main");
    world.runFrame(1.0 / 60.0);

    EXPECT_EQ(world.findObject("Loader root"), nullptr);
    EXPECT_NE(world.findObject("Main root"), nullptr);
    EXPECT_NE(world.findObject("services"), nullptr);
    EXPECT_NE(world.findObject("audio"), nullptr) << "the whole tree of a kept object survives";
}
