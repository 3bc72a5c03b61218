/*
 * Instantiates the "Input" template from the test data folder in an otherwise empty world and
 * checks, without running a frame, that its manager carries the template's tuning and is the one
 * the world-wide lookup returns.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"

#include <gtest/gtest.h>

TEST(InputContent, TheJoystickTuningComesFromTheTemplate) {
    engine::World world;
    engine::TypeRegistry types;
    game::registerInput(types);
    engine::ContentLibrary library(world, SHOPRAID_SOURCE_DIR "/tests/input/data", types);

    engine::SceneObject* object =
        library.load<engine::Template>("Input").instantiate(world, engine::Vec3(0), engine::identityRotation());
    ASSERT_NE(object, nullptr);
    auto* manager = object->getComponent<game::InputManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->StickRadius(), 150);
    EXPECT_FALSE(manager->IsFixedStick());
    // The sides have four different values, so two sides swapped while reading would show up.
    EXPECT_FLOAT_EQ(manager->DeadZone().up, 0.1f);
    EXPECT_FLOAT_EQ(manager->DeadZone().down, 0.2f);
    EXPECT_FLOAT_EQ(manager->DeadZone().left, 0.05f);
    EXPECT_FLOAT_EQ(manager->DeadZone().right, 0.3f);
    EXPECT_EQ(game::InputManager::Instance(world), manager);
}
