/*
 * Loads the Services template from the test data, instantiates it and checks that the static
 * Locator accessors answer with the objects and values set in it.
 */
#include "engine/catalog/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "flow/FlowTypes.h"
#include "flow/KeepOnSceneLoad.h"
#include "flow/Level.h"
#include "flow/Locator.h"

#include <gtest/gtest.h>

TEST(FlowContent, TheLocatorsFieldsComeFromTheTemplate) {
    engine::World world;
    engine::TypeRegistry types;
    // Engine and game types are both registered before the load, since the template holds
    // components of both.
    engine::registerEngineTypes(types);
    game::registerFlow(types);
    engine::ContentLibrary library(world, SHOPRAID_SOURCE_DIR "/tests/flow/data", types);

    engine::SceneObject* services =
        library.load<engine::Template>("Services").instantiate(world, engine::Vec3(0), engine::identityRotation());
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(game::Locator::Instance(world), services->getComponent<game::Locator>());
    EXPECT_EQ(game::Locator::MainCameraTransform(world), services->find("Main Camera"));
    // Without a locator the delay reads 1.0, so 2.5 can only have come from the template.
    EXPECT_FLOAT_EQ(game::Locator::DelayBeforeEndLevel(world), 2.5f);
    EXPECT_EQ(game::Locator::Level(world), services->find("Level 1")->getComponent<game::Level>());
    EXPECT_NE(services->getComponent<game::KeepOnSceneLoad>(), nullptr);
}
